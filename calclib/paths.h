// The two computations behind each export but FACTORIAL: the extended one that defines the
// export's answer, and the fast DOUBLE estimate it answers with when that rounds safely. Both
// are exposed so that calc_exhaustive can compare them on every argument. Each export's
// definition carries a one-line identity (a conversion's is its row in the conversions'
// table): what it computes, and where the fast path splits the range of finite arguments
// (where it names none, the fast path is the same formula in DOUBLE).
#pragma once

#include "calclib_export_list.h"
#include "round_or_fall_back.h"

namespace calclib {

namespace fast {
#define VB_CALCLIB_DECLARE(name) Estimate name(float x);
VB_CALCLIB_EXPORTS_SINGLE_OF_SINGLE(VB_CALCLIB_DECLARE)
#undef VB_CALCLIB_DECLARE
Estimate LOGN(float a, float b);
}  // namespace fast

namespace extended {
#define VB_CALCLIB_DECLARE(name) float name(float x);
VB_CALCLIB_EXPORTS_SINGLE_OF_SINGLE(VB_CALCLIB_DECLARE)
#undef VB_CALCLIB_DECLARE
float LOGN(float a, float b);
}  // namespace extended

struct UnaryPaths {
    const char* name;
    Estimate (*fast)(float);
    float (*extended)(float);
};

inline constexpr UnaryPaths kUnaryPaths[] = {
#define VB_CALCLIB_ENTRY(name) {#name, fast::name, extended::name},
    VB_CALCLIB_EXPORTS_SINGLE_OF_SINGLE(VB_CALCLIB_ENTRY)
#undef VB_CALCLIB_ENTRY
};

}  // namespace calclib
