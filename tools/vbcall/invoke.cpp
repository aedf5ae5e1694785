/*
 * Finds an export's code and calls it with arguments whose types are known only at run time.
 * Library handles and export addresses are each kept in a static map behind a mutex, so repeated
 * calls skip the loader. The call itself unpacks the variants one by one into a typed parameter
 * list, then casts the address to the matching function type.
 */
#include "invoke.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "library.h"

namespace vbcall {
namespace {

void* openLibrary(const Module& module) {
    static std::mutex mutex;
    static std::map<std::string, void*> loaded;
    std::lock_guard lock(mutex);
    // The lock is held through the load, so threads asking for the same name load it once. If
    // loadLibrary throws, no entry is made and a later call tries again.
    if (auto it = loaded.find(module.name); it != loaded.end()) return it->second;
    return loaded[module.name] = loadLibrary(module.name);
}

// Each step moves the front argument from rest to done with its real type. For an int16_t and then
// a float, the third entry finds rest empty and calls R(int16_t, float).
template <class R, class... Done>
Result call(void* function, std::span<const Argument> rest, Done... done) {
    if (rest.empty()) {
        auto* typed = reinterpret_cast<R(VB_CALL*)(Done...)>(function);
        if constexpr (std::is_void_v<R>) {
            typed(done...);
            return std::monostate{};
        } else {
            return typed(done...);
        }
    } else if constexpr (sizeof...(Done) < kMaxArguments) {
        return std::visit(
            [&](auto next) { return call<R>(function, rest.subspan(1), done..., next); },
            rest.front());
    } else {
        throw std::logic_error("too many arguments");
    }
}

}  // namespace

void* exportAddress(const Module& module, const Export& function) {
    // Looked up once: every line of standard input may call the same export.
    static std::mutex mutex;
    // Keyed by the Export's address, so an Export must not move or be replaced while the process
    // runs.
    static std::map<const Export*, void*> found;
    {
        std::lock_guard lock(mutex);
        if (auto it = found.find(&function); it != found.end()) return it->second;
    }
    void* address = libraryExport(openLibrary(module), function.name);
    if (!address) throw std::runtime_error(module.name + " does not export " + function.name);
    // The lock was released during the lookup; two threads may both get here, and the second
    // merely stores the address again.
    std::lock_guard lock(mutex);
    return found[&function] = address;
}

std::vector<std::pair<int, std::string>> exportTable(const Module& module) {
    if (kLibrariesHaveOrdinals) return libraryExportTable(openLibrary(module));
    std::vector<std::pair<int, std::string>> table;
    for (const auto& e : module.exports) table.emplace_back(e.ordinal, e.name);
    return table;
}

Result invoke(void* function, std::optional<VbType> result, std::span<const Argument> arguments) {
    if (arguments.size() > kMaxArguments) throw std::logic_error("too many arguments");
    if (!result) return call<void>(function, arguments);
    switch (*result) {
        case VbType::Integer:
            return call<int16_t>(function, arguments);
        case VbType::Long:
            return call<int32_t>(function, arguments);
        case VbType::Single:
            return call<float>(function, arguments);
        default:
            throw std::logic_error("no export returns " + std::string(typeName(*result)));
    }
}

}  // namespace vbcall
