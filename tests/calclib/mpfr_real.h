// A GNU MPFR number of a fixed precision whose arithmetic rounds each operation once, to
// nearest, to that precision. At 64 bits it retraces the extended format step by step; at
// 128 bits it stands for the true value.
#pragma once

#include <mpfr.h>

namespace calclib_test {

inline constexpr mpfr_prec_t kExtendedBits = 64;
inline constexpr mpfr_prec_t kTrueBits = 128;

class Real {
  public:
    Real(mpfr_prec_t precision, double value);
    Real(const Real& other);
    Real& operator=(const Real& other);
    ~Real();

    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }
    mpfr_prec_t precision() const { return mpfr_get_prec(value_); }
    bool isNan() const { return mpfr_nan_p(value_) != 0; }
    float toFloat() const { return mpfr_get_flt(value_, MPFR_RNDN); }
    // Whether the value is a SINGLE (to within 2^-100 of one, the rounding of a true value).
    bool isSingle() const;

  private:
    mpfr_t value_;
};

// The number of `width` bits nearest the decimal (a SINGLE's value for 24 bits, a DOUBLE's for
// 53), held at the given precision: a stored constant from the decimal it is written as.
Real stored(const char* decimal, mpfr_prec_t width, mpfr_prec_t precision);

using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
Real apply(Unary f, const Real& x);
Real halfPi(mpfr_prec_t precision);

Real operator-(const Real& x);
Real operator+(const Real& x, const Real& y);
Real operator-(const Real& x, const Real& y);
Real operator*(const Real& x, const Real& y);
Real operator/(const Real& x, const Real& y);
// An integer constant enters exactly, at the precision of the other operand.
Real operator+(const Real& x, long n);
Real operator-(const Real& x, long n);
Real operator+(long n, const Real& x);
Real operator-(long n, const Real& x);
Real operator/(const Real& x, long n);
Real operator/(long n, const Real& x);
bool operator>(const Real& x, long n);

// The library's elementary operations, written again here from their definitions.
Real SQUAREROOT(const Real& v);
Real SIGNUM(const Real& v);
Real NATURALLOG(const Real& v);
inline Real ARCTAN(const Real& v) {
    return apply(mpfr_atan, v);
}
inline Real EXPONENTIAL(const Real& v) {
    return apply(mpfr_exp, v);
}

}  // namespace calclib_test
