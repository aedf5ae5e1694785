// What CALCLIB must answer, as GNU MPFR works it out: inside a function's domain (infinities
// included where the function has a limit there) the true value, outside it the old formula
// rounded to 64 bits at each step. The accuracy test and the CALCLIB fuzz target judge by it.
#ifndef CALCLIB_TEST_ORACLE_H
#define CALCLIB_TEST_ORACLE_H

#include <cstdint>
#include <span>
#include <string>

#include "mpfr_real.h"

namespace calclib_test {

using Formula = Real (*)(const Real&);

struct Function {
    const char* name;
    float (*fn)(float);
    bool (*inDomain)(float);
    Formula truth;    // the mathematical function, at TRUE_BITS
    Formula formula;  // the old formula outside the domain, at EXTENDED_BITS
    bool exact;       // the formula uses only correctly rounded operations
};

// Every export of one SINGLE argument: the conversions, trigonometric and hyperbolic ones.
std::span<const Function> unaryFunctions();

Real reference(const Function& f, float x);
Real lognReference(float a, float b);
// n! where an INTEGER holds it, -1 for every other argument.
int16_t expectedFactorial(int32_t n);

// Empty when y agrees with the reference (equal where exact or the reference is a SINGLE,
// else within one unit in the last place, never an overflow the reference lacks),
// otherwise what differs.
std::string mismatch(float y, const Real& reference, bool exact);

}  // namespace calclib_test

#endif
