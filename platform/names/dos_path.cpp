#include "names/dos_path.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "host/code_page.h"
#include "host/host_facts.h"

namespace vdm::dos {
namespace {

bool separator(char c) {
    return c == '\\' || c == '/';
}

// The text's components, split at its separators character by character (a trail byte that
// is a backslash splits nothing); the empty ones that doubled separators leave are dropped,
// as Windows drops them.
std::vector<std::string_view> componentsOf(std::string_view text, std::string_view& last) {
    std::vector<std::string_view> components;
    size_t start = 0;
    for (size_t at = 0; at < text.size(); at += characterBytes(text.substr(at))) {
        if (!separator(text[at])) continue;
        if (at > start) components.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    last = text.substr(start);
    return components;
}

// The folders down to the drive's current folder: the DOS's own on a mapped drive, as DOS names; on
// one of the host's own, the process's current folder there, by the names the host gives its
// folders (one that no listing shows, sysnative, included).
std::optional<std::vector<PathComponent>> currentFolders(const Drive& drive) {
    if (!drive.hostDrive())
        return std::vector<PathComponent>(drive.currentFolders.begin(), drive.currentFolders.end());
    const auto names = hostDriveFolder(drive.letter);
    if (!names) return std::nullopt;
    std::vector<PathComponent> path;
    for (const std::string& name : *names) path.push_back(hostComponent(name));
    return path;
}

// Windows' prefixes that hand a drive's path on as it is: \\?\C:\ and \\.\C:\.
std::string_view withoutDevicePrefix(std::string_view name) {
    if (name.size() >= 6 && separator(name[0]) && separator(name[1]) &&
        (name[2] == '?' || name[2] == '.') && separator(name[3]) && name[5] == ':')
        name.remove_prefix(4);
    return name;
}

// \\server\share\...: the share as a drive of no letter, its path the rest; none for a name
// of another form. Error: a share the host cannot reach (on POSIX, every one).
std::optional<Error> shareDrive(std::string_view& name, Drive& drive) {
    if (name.size() < 2 || !separator(name[0]) || !separator(name[1])) return std::nullopt;
    std::string_view rest;
    auto parts = componentsOf(name, rest);
    if (!rest.empty()) parts.push_back(rest);
    if (parts.size() < 2) return kPathNotFound;
    const std::string_view server = parts[0], share = parts[1];
    const auto text = hostTextOfDosName("\\\\" + std::string(server) + "\\" + std::string(share));
    HostFolder root = text ? hostShareRoot(*text) : HostFolder();
    if (!root) return kPathNotFound;
    drive = driveOn(0, std::move(root));
    // What follows the share, from its root.
    const char* after = share.data() + share.size();
    name = std::string_view(after, static_cast<size_t>(name.data() + name.size() - after));
    if (name.empty()) name = "\\";
    return kNoError;
}

}  // namespace

Error parsePath(const char* text, DosPath& path) {
    if (!text) return kPathNotFound;
    std::string_view name(text, strnlen(text, kLongestPath + 1));
    if (name.size() > kLongestPath) return kPathNotFound;
    name = withoutDevicePrefix(name);
    std::optional<Drive> drive;
    if (Drive share; const auto error = shareDrive(name, share)) {
        if (*error) return *error;
        drive = std::move(share);
    } else {
        char letter = DriveTable::instance().currentLetter();
        if (name.size() >= 2 && name[1] == ':') {
            letter = name[0];
            name.remove_prefix(2);
        }
        drive = DriveTable::instance().lettered(letter);
        if (!drive) return kPathNotFound;
        if (const Error error = awaitReady(*drive)) return error;
    }
    path.folders.clear();
    if (!name.empty() && separator(name.front())) {
        name.remove_prefix(1);
    } else if (auto current = currentFolders(*drive)) {
        path.folders = std::move(*current);
    } else {
        return kPathNotFound;
    }
    std::string_view last;
    auto components = componentsOf(name, last);
    // A path that ends in a separator, "." or ".." names a folder itself, as on Windows: its
    // components all lead to folders, and the last one is empty.
    if (last == "." || last == "..") {
        components.push_back(last);
        last = {};
    }
    for (const std::string_view component : components) {
        if (component == ".") continue;
        if (component == "..") {
            // Windows' own drives stop at the root, as Windows does; a mapped drive's folder
            // is as far up as a path reaches.
            if (path.folders.empty() && !drive->hostDrive()) return kPathNotFound;
            if (!path.folders.empty()) path.folders.pop_back();
            continue;
        }
        const auto named = folderComponent(component);
        if (!named) return kPathNotFound;
        path.folders.push_back(*named);
    }
    path.last = last;
    path.drive = std::move(*drive);
    return kNoError;
}

}  // namespace vdm::dos
