// CALCLIB's single-argument exports by name, for the tests that run each over its samples.
#pragma once

#include <vector>

#include "vbtypes.h"

namespace calclib_test {

struct UnaryExport {
    const char* name;
    float(VB_CALL* fn)(float);
};

const std::vector<UnaryExport>& unaryExports();

}  // namespace calclib_test
