#include <bit>
#include <cstdint>

#include "calclib.h"
#include "double_sincos.h"
#include "elementary.h"
#include "fixed_environment.h"
#include "paths.h"

using namespace calclib;

// The cosine of a finite SINGLE is never 0, so SEC is finite for every finite argument;
// COSEC and COTANGENT divide by zero at x = 0 and give an infinity of the sign of x.

float extended::SEC(float x) {
    return static_cast<float>(1 / COSINE(x));
}
float extended::COSEC(float x) {
    return static_cast<float>(1 / SINE(x));
}
float extended::COTANGENT(float x) {
    return static_cast<float>(1 / TANGENT(x));
}

// The fast paths take x apart as SINE, COSINE and TANGENT do, x = (4k + quadrant) pi/2 + rest
// with |rest| <= pi/4, and take the sine or cosine of the rest in DOUBLE. Below 2^20 the
// rest comes from pi/2 in three parts (33, 33 and 53 bits): k times each of the first two is
// exact, x less the first product too, and the rest is within 2U + 2^-100 of its value.
// Beyond, from the same exact reduction as the extended computation's, within kU.
namespace {
struct Reduced {
    unsigned quadrant;
    double rest, relError;
};
Reduced reduce(float x) {
    const double v = x;
    if (!(magnitude(v) > kHalfPiDouble / 2)) return {0, v, 0};
    if (magnitude(v) < 0x1p20) {
        constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
        constexpr double kP1 = 0x1.921fb544p+0, kP2 = 0x1.0b4611a6p-34, kP3 = 0x1.3198a2e037073p-69;
        const double shifted = v * kTwoOverPi + kRoundingShift;
        const auto k = static_cast<unsigned>(std::bit_cast<uint64_t>(shifted));
        const double kd = shifted - kRoundingShift;
        const double rest = ((v - kd * kP1) - kd * kP2) - kd * kP3;
        return {k & 3, rest, 2 * kU + 0x1p-100 / magnitude(rest)};
    }
    const FixedX87 x87;
    const QuarterTurns t = quarterTurns(pinned(x));
    return {t.quadrant, pinned(static_cast<double>(t.rest)), kU};
}
}  // namespace

Estimate fast::SEC(float x) {
    const Reduced t = reduce(x);
    const double c = t.quadrant & 1 ? sinKernel(t.rest) : cosKernel(t.rest);
    return {((t.quadrant + 1) & 2 ? -1 : 1) / c, kSinCosError + kU + t.relError};
}

Estimate fast::COSEC(float x) {
    const Reduced t = reduce(x);
    const double s = t.quadrant & 1 ? cosKernel(t.rest) : sinKernel(t.rest);
    return {(t.quadrant & 2 ? -1 : 1) / s, kSinCosError + kU + t.relError};
}

// 1/tan of the rest, or -tan of it in the odd quadrants.
Estimate fast::COTANGENT(float x) {
    const Reduced t = reduce(x);
    const double s = sinKernel(t.rest), c = cosKernel(t.rest);
    return {t.quadrant & 1 ? -s / c : c / s, 2 * (kSinCosError + t.relError) + kU};
}

// SEC(x) = 1 / cos x; fast path: x reduced by pi/2 in DOUBLE parts below 2^20, exactly beyond
VB_EXPORT VbSingle VB_CALL SEC(VbSingle x) {
    return fastOrExtended(fast::SEC, extended::SEC, x);
}

// COSEC(x) = 1 / sin x, +-inf at +-0; fast path: reduced as SEC is
VB_EXPORT VbSingle VB_CALL COSEC(VbSingle x) {
    return fastOrExtended(fast::COSEC, extended::COSEC, x);
}

// COTANGENT(x) = 1 / tan x, +-inf at +-0; fast path: reduced as SEC is
VB_EXPORT VbSingle VB_CALL COTANGENT(VbSingle x) {
    return fastOrExtended(fast::COTANGENT, extended::COTANGENT, x);
}
