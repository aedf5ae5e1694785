#include "loaded_module.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "library.h"

namespace vbcall {
namespace {

void* openLibrary(const Module& module) {
    static std::mutex mutex;
    static std::map<std::string, void*> loaded;
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(module.name); it != loaded.end()) return it->second;
    // The right side runs first, so if loadLibrary throws, no null entry is left to be returned
    // later.
    return loaded[module.name] = loadLibrary(module.name);
}

}  // namespace

void* exportAddress(const Module& module, const Export& function) {
    // The last export this thread called, without the lock: a run of lines calls one export.
    thread_local std::pair<const Export*, void*> last{};
    if (last.first == &function) return last.second;
    // Looked up once: every line of standard input may call the same export.
    static std::mutex mutex;
    static std::map<const Export*, void*> found;
    {
        std::lock_guard lock(mutex);
        if (auto it = found.find(&function); it != found.end()) {
            last = {&function, it->second};
            return it->second;
        }
    }
    void* address = libraryExport(openLibrary(module), function.name);
    if (!address) throw std::runtime_error(module.name + " does not export " + function.name);
    std::lock_guard lock(mutex);
    last = {&function, address};
    return found[&function] = address;
}

std::vector<std::pair<int, std::string>> exportTable(const Module& module) {
    if (kLibrariesHaveOrdinals) return libraryExportTable(openLibrary(module));
    std::vector<std::pair<int, std::string>> table;
    for (const auto& e : module.exports) table.emplace_back(e.ordinal, e.name);
    return table;
}

}  // namespace vbcall
