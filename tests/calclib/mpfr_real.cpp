/*
 * Wraps one MPFR number as a value that owns its storage and computes through ordinary operators.
 * The binary operators hand an MPFR function to a helper that allocates a result at the left
 * operand's precision and rounds once. Operands should therefore share one precision; mixing them
 * silently takes that of the left.
 */
#include "mpfr_real.h"

#include <cmath>

namespace calclib_test {

Real::Real(mpfr_prec_t precision, double value) {
    mpfr_init2(value_, precision);
    mpfr_set_d(value_, value, MPFR_RNDN);
}

Real::Real(const Real& other) {
    mpfr_init2(value_, other.precision());
    mpfr_set(value_, other.value_, MPFR_RNDN);
}

Real& Real::operator=(const Real& other) {
    mpfr_set_prec(value_, other.precision());
    mpfr_set(value_, other.value_, MPFR_RNDN);
    return *this;
}

Real::~Real() {
    mpfr_clear(value_);
}

bool Real::isSingle() const {
    if (!mpfr_regular_p(value_)) return !isNan();  // zeros and infinities
    const float rounded = toFloat();
    if (rounded == 0 || std::isinf(rounded)) return false;
    const Real error = *this - Real(precision(), rounded);
    // MPFR exponents put the mantissa in [0.5, 1), so 3 has exponent 2. At 128 bits a last-place
    // error on 3 is 2^-126, exponent -125, well below 2 - 100, and the value counts as 3. At 64
    // bits no nonzero error can be that small, so only an exact SINGLE passes.
    return mpfr_zero_p(error.get()) || mpfr_get_exp(error.get()) < mpfr_get_exp(value_) - 100;
}

Real stored(const char* decimal, mpfr_prec_t width, mpfr_prec_t precision) {
    mpfr_t rounded;
    mpfr_init2(rounded, width);
    mpfr_set_str(rounded, decimal, 10, MPFR_RNDN);
    Real result(precision, 0);
    mpfr_set(result.get(), rounded, MPFR_RNDN);
    mpfr_clear(rounded);
    return result;
}

Real apply(Unary f, const Real& x) {
    Real result(x.precision(), 0);
    f(result.get(), x.get(), MPFR_RNDN);
    return result;
}

Real halfPi(mpfr_prec_t precision) {
    Real result(precision, 0);
    mpfr_const_pi(result.get(), MPFR_RNDN);
    // Halving only lowers the exponent, so pi is rounded once and the result is still pi/2 to the
    // nearest.
    mpfr_div_2ui(result.get(), result.get(), 1, MPFR_RNDN);
    return result;
}

namespace {
using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
Real combine(Binary f, const Real& x, const Real& y) {
    Real result(x.precision(), 0);
    f(result.get(), x.get(), y.get(), MPFR_RNDN);
    return result;
}
}  // namespace

Real operator-(const Real& x) {
    return apply(mpfr_neg, x);
}
Real operator+(const Real& x, const Real& y) {
    return combine(mpfr_add, x, y);
}
Real operator-(const Real& x, const Real& y) {
    return combine(mpfr_sub, x, y);
}
Real operator*(const Real& x, const Real& y) {
    return combine(mpfr_mul, x, y);
}
Real operator/(const Real& x, const Real& y) {
    return combine(mpfr_div, x, y);
}
Real operator+(const Real& x, long n) {
    return x + Real(x.precision(), n);
}
Real operator-(const Real& x, long n) {
    return x - Real(x.precision(), n);
}
Real operator+(long n, const Real& x) {
    return Real(x.precision(), n) + x;
}
Real operator-(long n, const Real& x) {
    return Real(x.precision(), n) - x;
}
Real operator/(const Real& x, long n) {
    return x / Real(x.precision(), n);
}
Real operator/(long n, const Real& x) {
    return Real(x.precision(), n) / x;
}
bool operator>(const Real& x, long n) {
    return mpfr_cmp_si(x.get(), n) > 0;
}

// A negative argument comes back unchanged, so SQUAREROOT(-3) is -3; the expectations outside the
// domains depend on it.
Real SQUAREROOT(const Real& v) {
    return mpfr_sgn(v.get()) < 0 ? v : apply(mpfr_sqrt, v);
}

Real SIGNUM(const Real& v) {
    if (v.isNan()) return Real(v.precision(), 0);
    return Real(v.precision(), mpfr_sgn(v.get()));
}

Real NATURALLOG(const Real& v) {
    // Tested first because v > 0 is false for a NaN, which would then come out as 0.
    if (v.isNan()) return v;
    if (v > 0 && mpfr_number_p(v.get())) return apply(mpfr_log, v);
    return Real(v.precision(), 0);
}

}  // namespace calclib_test
