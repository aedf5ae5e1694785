/*
 * Pairs CALCLIB functions that take and return one SINGLE with their names, so that checkExport
 * and the environment test can run them through one pointer type; LOGN, with two arguments, is
 * called separately.
 */
#include "calclib_exports.h"

#include "calclib.h"

namespace calclib_test {

const std::vector<UnaryExport>& unaryExports() {
    // Built on the first call and kept from then on, so the returned reference stays valid for
    // callers. checkExport compares these strings exactly, case included, so each must equal the
    // name the expectations use.
    static const std::vector<UnaryExport> exports = {
        {"FAHRTOCELSIUS", FAHRTOCELSIUS},
        {"CELSIUSTOFAHR", CELSIUSTOFAHR},
        {"KILOGRAMSTOPOUNDS", KILOGRAMSTOPOUNDS},
        {"POUNDSTOKILOGRAMS", POUNDSTOKILOGRAMS},
        {"CENTTOINCH", CENTTOINCH},
        {"INCHTOCENT", INCHTOCENT},
        {"MILESTOKILOMETERS", MILESTOKILOMETERS},
        {"KILOMETERSTOMILES", KILOMETERSTOMILES},
        {"DEGREESTORADIANS", DEGREESTORADIANS},
        {"RADIANSTODEGREES", RADIANSTODEGREES},
        {"GALLONSTOLITERS", GALLONSTOLITERS},
        {"LITERSTOGALLONS", LITERSTOGALLONS},
        {"SEC", SEC},
        {"COSEC", COSEC},
        {"COTANGENT", COTANGENT},
        {"ARCSIN", ARCSIN},
        {"ARCCOS", ARCCOS},
        {"ARCSEC", ARCSEC},
        {"ARCCOSEC", ARCCOSEC},
        {"ARCCOTAN", ARCCOTAN},
        {"SINH", SINH},
        {"COSH", COSH},
        {"TANH", TANH},
        {"SECH", SECH},
        {"COSECH", COSECH},
        {"COTANH", COTANH},
        {"ARCSINH", ARCSINH},
        {"ARCCOSH", ARCCOSH},
        {"ARCTANH", ARCTANH},
        {"ARCSECH", ARCSECH},
        {"ARCCOSECH", ARCCOSECH},
        {"ARCCOTANH", ARCCOTANH},
    };
    return exports;
}

}  // namespace calclib_test
