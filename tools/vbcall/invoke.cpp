#include "invoke.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>

namespace vbcall {
namespace {

std::filesystem::path libraryFolder() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path().parent_path() / "lib";
}

void* openLibrary(const Module& module) {
    static std::mutex mutex;
    static std::map<std::string, void*> loaded;
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(module.name); it != loaded.end()) return it->second;
    std::string file = "lib";
    for (char c : module.name)
        file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    file += ".so";
    auto beside = libraryFolder() / file;
    void* handle = std::filesystem::exists(beside) ? dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL)
                                                   : dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw std::runtime_error("cannot load " + module.name + ": " + dlerror());
    return loaded[module.name] = handle;
}

template <class R, class... Done>
Result call(void* function, std::span<const Argument> rest, Done... done) {
    if (rest.empty()) {
        auto* typed = reinterpret_cast<R (*)(Done...)>(function);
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
    void* handle = openLibrary(module);
    void* address = dlsym(handle, function.name.c_str());
    if (!address) throw std::runtime_error(module.name + " does not export " + function.name);
    return address;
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
