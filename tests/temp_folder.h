// A fixture folder of the test's own below the system's temporary folder, removed with it.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vbdos.XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

    // A file with these bytes, its folders made as needed.
    void file(const std::string& relative, const std::string& bytes = "") const {
        const auto where = path_ / relative;
        std::filesystem::create_directories(where.parent_path());
        std::ofstream(where, std::ios::binary) << bytes;
    }
    void folder(const std::string& relative) const {
        std::filesystem::create_directories(path_ / relative);
    }
    void readOnly(const std::string& relative) const { chmod((path_ / relative).c_str(), 0444); }

  private:
    std::filesystem::path path_;
};
