// Changes a folder's entries for a test, as another process: one command a line on standard
// input, its fields separated by tabs.
//   file PATH SIZE    a file of SIZE bytes in place of whatever PATH is
//   folder PATH       an empty folder in place of whatever PATH is
//   delete PATH       PATH gone, a file or an empty folder
//   rename FROM TO
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

int main() {
    namespace fs = std::filesystem;
    for (std::string line; std::getline(std::cin, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        std::string command, path, other;
        std::getline(fields, command, '\t');
        std::getline(fields, path, '\t');
        std::getline(fields, other, '\t');
        std::error_code error;
        if (command == "file" || command == "folder") fs::remove(path, error);
        if (command == "file")
            std::ofstream(path, std::ios::binary) << std::string(std::stoul(other), 'x');
        else if (command == "folder")
            fs::create_directory(path, error);
        else if (command == "delete")
            fs::remove(path, error);
        else if (command == "rename")
            fs::rename(path, other, error);
        else
            return 2;
    }
}
