// The expectations computed with GNU MPFR. Inside a function's domain (infinities included
// where the function has a limit there) the result must lie within one unit in the last place
// of the true value, and equal it where the true value is a SINGLE; it may overflow only
// where the true value does. Outside the domain the function's formula stands: the same steps
// rounded to 64 bits each must give the same SINGLE, to within one unit for the
// transcendental steps.
#include <cmath>
#include <stdexcept>
#include <string>

#include "expected_results.h"
#include "mpfr_real.h"

namespace calclib_test {
namespace {

using Formula = Real (*)(const Real&);

struct Function {
    const char* name;
    bool (*inDomain)(float);
    Formula truth;    // the mathematical function, at kTrueBits
    Formula formula;  // the function's formula outside the domain, at kExtendedBits
    bool exact;       // the formula uses only correctly rounded operations
};

bool everywhere(float) {
    return true;
}
bool nowhere(float) {
    return false;
}
bool nonZero(float x) {
    return x != 0;
}

// A conversion's constant from its decimal, rounded by MPFR to the width it is stored in,
// not taken from the library or from a C++ literal of that width.
Real inSingle(const char* decimal, const Real& x) {
    return stored(decimal, 24, x.precision());
}
Real inDouble(const char* decimal, const Real& x) {
    return stored(decimal, 53, x.precision());
}

const Function functions[] = {
    {"FAHRTOCELSIUS", nowhere, nullptr, [](const Real& x) { return (x - 32) / inSingle("1.8", x); },
     true},
    {"CELSIUSTOFAHR", nowhere, nullptr, [](const Real& x) { return inSingle("1.8", x) * x + 32; },
     true},
    {"KILOGRAMSTOPOUNDS", nowhere, nullptr,
     [](const Real& x) { return inDouble("2.2046223", x) * x; }, true},
    {"POUNDSTOKILOGRAMS", nowhere, nullptr,
     [](const Real& x) { return x / inDouble("2.2046223", x); }, true},
    {"CENTTOINCH", nowhere, nullptr, [](const Real& x) { return inSingle("0.3937", x) * x; }, true},
    {"INCHTOCENT", nowhere, nullptr, [](const Real& x) { return inSingle("2.54", x) * x; }, true},
    {"MILESTOKILOMETERS", nowhere, nullptr,
     [](const Real& x) { return inDouble("1.609344", x) * x; }, true},
    {"KILOMETERSTOMILES", nowhere, nullptr,
     [](const Real& x) { return inDouble("0.6213712", x) * x; }, true},
    {"DEGREESTORADIANS", nowhere, nullptr, [](const Real& x) { return inSingle("0.01745", x) * x; },
     true},
    {"RADIANSTODEGREES", nowhere, nullptr,
     [](const Real& x) { return inDouble("57.29578", x) * x; }, true},
    {"GALLONSTOLITERS", nowhere, nullptr, [](const Real& x) { return inSingle("3.7853", x) * x; },
     true},
    {"LITERSTOGALLONS", nowhere, nullptr, [](const Real& x) { return inSingle("0.26418", x) * x; },
     true},

    {"SEC", everywhere, [](const Real& x) { return apply(mpfr_sec, x); }, nullptr, false},
    {"COSEC", nonZero, [](const Real& x) { return apply(mpfr_csc, x); },
     [](const Real& x) { return 1 / apply(mpfr_sin, x); }, false},
    {"COTANGENT", nonZero, [](const Real& x) { return apply(mpfr_cot, x); },
     [](const Real& x) { return 1 / apply(mpfr_tan, x); }, false},
    {"ARCSIN", [](float x) { return std::fabs(x) <= 1; },
     [](const Real& x) { return apply(mpfr_asin, x); },
     [](const Real& x) { return ARCTAN(x / SQUAREROOT(1 - x * x)); }, false},
    {"ARCCOS", [](float x) { return std::fabs(x) <= 1; },
     [](const Real& x) { return apply(mpfr_acos, x); },
     [](const Real& x) { return halfPi(x.precision()) - ARCTAN(x / SQUAREROOT(1 - x * x)); },
     false},
    {"ARCSEC", [](float x) { return std::fabs(x) >= 1; },
     [](const Real& x) { return apply(mpfr_acos, 1 / x); },
     [](const Real& x) {
         return halfPi(x.precision()) - ARCTAN(SIGNUM(x) / SQUAREROOT(x * x - 1));
     },
     false},
    {"ARCCOSEC", [](float x) { return std::fabs(x) >= 1; },
     [](const Real& x) { return apply(mpfr_asin, 1 / x); },
     [](const Real& x) { return ARCTAN(SIGNUM(x) / SQUAREROOT(x * x - 1)); }, false},
    // pi/2 - arctan(x), taken as arctan(1/x) for positive x so that no cancellation blurs
    // the true value of large arguments.
    {"ARCCOTAN", everywhere,
     [](const Real& x) { return x > 0 ? ARCTAN(1 / x) : halfPi(x.precision()) - ARCTAN(x); },
     nullptr, false},

    {"SINH", everywhere, [](const Real& x) { return apply(mpfr_sinh, x); }, nullptr, false},
    {"COSH", everywhere, [](const Real& x) { return apply(mpfr_cosh, x); }, nullptr, false},
    {"TANH", everywhere, [](const Real& x) { return apply(mpfr_tanh, x); }, nullptr, false},
    {"SECH", everywhere, [](const Real& x) { return apply(mpfr_sech, x); }, nullptr, false},
    {"COSECH", nonZero, [](const Real& x) { return apply(mpfr_csch, x); },
     [](const Real& x) { return 2 / (EXPONENTIAL(x) - EXPONENTIAL(-x)); }, false},
    {"COTANH", nonZero, [](const Real& x) { return apply(mpfr_coth, x); },
     [](const Real& x) {
         return (EXPONENTIAL(x) + EXPONENTIAL(-x)) / (EXPONENTIAL(x) - EXPONENTIAL(-x));
     },
     false},
    {"ARCSINH", everywhere, [](const Real& x) { return apply(mpfr_asinh, x); }, nullptr, false},
    {"ARCCOSH", [](float x) { return x >= 1; }, [](const Real& x) { return apply(mpfr_acosh, x); },
     [](const Real& x) { return NATURALLOG(x + SQUAREROOT(x * x - 1)); }, false},
    {"ARCTANH", [](float x) { return std::fabs(x) < 1; },
     [](const Real& x) { return apply(mpfr_atanh, x); },
     [](const Real& x) { return NATURALLOG((1 + x) / (1 - x)) / 2; }, false},
    {"ARCSECH", [](float x) { return x > 0 && x <= 1; },
     [](const Real& x) { return apply(mpfr_acosh, 1 / x); },
     [](const Real& x) { return NATURALLOG((1 + SQUAREROOT(1 - x * x)) / x); }, false},
    {"ARCCOSECH", nonZero, [](const Real& x) { return apply(mpfr_asinh, 1 / x); },
     [](const Real& x) { return NATURALLOG((SIGNUM(x) * SQUAREROOT(x * x + 1) + 1) / x); }, false},
    {"ARCCOTANH", [](float x) { return std::fabs(x) > 1; },
     [](const Real& x) { return apply(mpfr_atanh, 1 / x); },
     [](const Real& x) { return NATURALLOG((x + 1) / (x - 1)) / 2; }, false},
};

Expected expectation(const Real& reference, bool exact) {
    if (reference.isNan()) return {0, Agreement::kNan};
    return {reference.toFloat(),
            exact || reference.isSingle() ? Agreement::kEqual : Agreement::kUlp};
}

Expected unaryAt(const Function& f, float x) {
    const bool inside = f.formula == nullptr || f.inDomain(x);
    return expectation(inside ? f.truth(Real(kTrueBits, x)) : f.formula(Real(kExtendedBits, x)),
                       f.exact);
}

std::vector<Expected> unary(const Function& f) {
    std::vector<Expected> out;
    for (float x : unarySamples()) out.push_back(unaryAt(f, x));
    return out;
}

std::vector<Expected> logn() {
    std::vector<Expected> out;
    for (const auto& [a, b] : lognPairs()) out.push_back(expectedLogn(a, b));
    return out;
}

}  // namespace

std::vector<Expected> expectedResults(const std::string& function) {
    if (function == "LOGN") return logn();
    for (const Function& f : functions)
        if (function == f.name) return unary(f);
    return {};
}

Expected expectedResult(const std::string& function, float x) {
    for (const Function& f : functions)
        if (function == f.name) return unaryAt(f, x);
    throw std::invalid_argument("no export " + function);
}

Expected expectedLogn(float a, float b) {
    const auto logarithm = [](const Real& v) {
        return mpfr_inf_p(v.get()) && v > 0 ? v : NATURALLOG(v);
    };
    const bool inside = std::isfinite(a) && std::isfinite(b) && a > 0 && b > 0 && b != 1;
    const Real reference =
        inside ? apply(mpfr_log, Real(kTrueBits, a)) / apply(mpfr_log, Real(kTrueBits, b))
               : logarithm(Real(kExtendedBits, a)) / logarithm(Real(kExtendedBits, b));
    return expectation(reference, false);
}

std::vector<std::string> expectedFunctions() {
    std::vector<std::string> names;
    for (const Function& f : functions) names.push_back(f.name);
    names.push_back("LOGN");
    return names;
}

}  // namespace calclib_test
