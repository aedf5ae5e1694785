#include "dos/dos_path.h"

#include <cstring>

#include "dos/dos.h"

namespace vdm::dos {
namespace {

bool separator(char c) {
    return c == '\\' || c == '/';
}

}  // namespace

uint16_t parsePath(const char* text, DosPath& path) {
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
    switch (awaitReady(*drive)) {
        case Access::Ready:
            break;
        case Access::Invalid:
            return kPathNotFound;
        case Access::Failed:
            return kFailedCriticalError;
    }
    path.folder.clear();
    if (!name.empty() && separator(name.front()))
        name.remove_prefix(1);
    else
        path.folder.assign(drive->current.begin(), drive->current.end());
    for (size_t end; (end = name.find_first_of("\\/")) != std::string_view::npos;
         name.remove_prefix(end + 1)) {
        const std::string_view component = name.substr(0, end);
        if (component == ".") continue;
        if (component == "..") {
            if (path.folder.empty()) return kPathNotFound;
            path.folder.pop_back();
            continue;
        }
        const auto named = folderComponent(component);
        if (!named) return kPathNotFound;
        path.folder.push_back(*named);
    }
    path.last = name;
    path.drive = std::move(*drive);
    return 0;
}

}  // namespace vdm::dos
