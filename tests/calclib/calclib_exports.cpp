/*
 * Expands one macro list into names paired with their functions, built on the first call and
 * shared afterwards.
 */
#include "calclib_exports.h"

#include "calclib.h"
#include "calclib_export_list.h"

namespace calclib_test {

const std::vector<UnaryExport>& unaryExports() {
#define VB_CALCLIB_ENTRY(name) {#name, name},
    static const std::vector<UnaryExport> exports = {
        VB_CALCLIB_EXPORTS_SINGLE_OF_SINGLE(VB_CALCLIB_ENTRY)};
#undef VB_CALCLIB_ENTRY
    return exports;
}

}  // namespace calclib_test
