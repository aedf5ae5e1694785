// A fixture folder of the test's own below the system's temporary folder, removed with it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class TempFolder {
  public:
    TempFolder() {
        // A fresh name, made by this test alone (create_directory answers false for one taken).
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            auto path = std::filesystem::temp_directory_path() /
                        ("vbdos." + std::to_string(random()) + std::to_string(random()));
            if (std::filesystem::create_directory(path)) path_ = path;
        }
        if (path_.empty()) std::abort();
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
    void readOnly(const std::string& relative) const {
        using std::filesystem::perms;
        std::filesystem::permissions(path_ / relative,
                                     perms::owner_read | perms::group_read | perms::others_read);
    }

  private:
    std::filesystem::path path_;
};
