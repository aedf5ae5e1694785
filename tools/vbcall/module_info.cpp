/*
 * Looks up modules and their exports in one static table built from export_tables.inc. Lookups
 * return pointers into that table, and exportAddress keys its cache on them, so the table must not
 * change once built.
 */
#include "module_info.h"

#include <algorithm>
#include <charconv>

#include "core/ascii.h"

namespace vbcall {
namespace {

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return vdm::upperAscii(x) == vdm::upperAscii(y);
           });
}

}  // namespace

const Export* Module::find(std::string_view function) const {
    // A leading @ commits to an ordinal: "@5" finds ordinal 5, while "@" and "@5x" give null and
    // are not tried as names.
    if (!function.empty() && function.front() == '@') {
        int ordinal = 0;
        auto tail = function.substr(1);
        auto [end, ec] = std::from_chars(tail.data(), tail.data() + tail.size(), ordinal);
        if (ec != std::errc() || end != tail.data() + tail.size()) return nullptr;
        for (const auto& e : exports)
            if (e.ordinal == ordinal) return &e;
        return nullptr;
    }
    for (const auto& e : exports)
        if (equalNoCase(e.name, function)) return &e;
    return nullptr;
}

const std::vector<Module>& allModules() {
    // Built once, on the first call.
    static const std::vector<Module> modules = {
#include "export_tables.inc"
    };
    return modules;
}

const Module* findModule(std::string_view name) {
    for (const auto& m : allModules())
        if (equalNoCase(m.name, name)) return &m;
    return nullptr;
}

}  // namespace vbcall
