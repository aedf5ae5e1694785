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
#define CALCLIB_DECLARE(name) Estimate name(float x);
CALCLIB_EXPORTS_SINGLE_OF_SINGLE(CALCLIB_DECLARE)
#undef CALCLIB_DECLARE
Estimate LOGN(float a, float b);
}  // namespace fast

namespace extended {
#define CALCLIB_DECLARE(name) float name(float x);
CALCLIB_EXPORTS_SINGLE_OF_SINGLE(CALCLIB_DECLARE)
#undef CALCLIB_DECLARE
float LOGN(float a, float b);
}  // namespace extended

struct UnaryPaths {
    const char* name;
    Estimate (*fast)(float);
    float (*extended)(float);
};

inline constexpr UnaryPaths kUnaryPaths[] = {
#define CALCLIB_ENTRY(name) {#name, fast::name, extended::name},
    CALCLIB_EXPORTS_SINGLE_OF_SINGLE(CALCLIB_ENTRY)
#undef CALCLIB_ENTRY
};

}  // namespace calclib
