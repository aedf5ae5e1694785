#include "dos/dos_path.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "core/host_facts.h"
#include "dos/dos.h"

namespace vdm::dos {
namespace {

bool separator(char c) {
    return c == '\\' || c == '/';
}

// The folders down to the drive's current folder: the DOS's own on a mapped drive, as DOS names; on
// one of the host's own, the process's current folder there, by the names the host gives its
// folders (one that no listing shows, sysnative, included).
std::optional<std::vector<PathComponent>> currentFolders(const Drive& drive) {
    if (!drive.host_drive)
        return std::vector<PathComponent>(drive.current_folder.begin(), drive.current_folder.end());
    const auto names = hostDriveFolder(drive.letter);
    if (!names) return std::nullopt;
    std::vector<PathComponent> path;
    for (const std::string& name : *names) path.push_back(hostComponent(name));
    return path;
}

}  // namespace

Error parsePath(const char* text, DosPath& path) {
    if (!text) return kPathNotFound;
    std::string_view name(text, strnlen(text, kLongestPath + 1));
    if (name.size() > kLongestPath) return kPathNotFound;
    char letter = currentDriveLetter();
    if (name.size() >= 2 && name[1] == ':') {
        letter = name[0];
        name.remove_prefix(2);
    }
    auto drive = driveLettered(letter);
    if (!drive) return kPathNotFound;
    if (const Error error = awaitReady(*drive)) return error;
    path.folders.clear();
    if (!name.empty() && separator(name.front())) {
        name.remove_prefix(1);
    } else if (auto current = currentFolders(*drive)) {
        path.folders = std::move(*current);
    } else {
        return kPathNotFound;
    }
    for (size_t end; (end = name.find_first_of("\\/")) != std::string_view::npos;
         name.remove_prefix(end + 1)) {
        const std::string_view component = name.substr(0, end);
        if (component == ".") continue;
        if (component == "..") {
            if (path.folders.empty()) return kPathNotFound;
            path.folders.pop_back();
            continue;
        }
        const auto named = folderComponent(component);
        if (!named) return kPathNotFound;
        path.folders.push_back(*named);
    }
    path.last = name;
    path.drive = std::move(*drive);
    return kNoError;
}

}  // namespace vdm::dos
