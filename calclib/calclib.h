/* CALCLIB's exports as C functions: what a host calls after loading the library.
 * Every real-valued function takes and returns SINGLE values. */
#ifndef CALCLIB_H
#define CALCLIB_H

#include "vbtypes.h"

VB_EXPORT VbInteger VB_CALL FACTORIAL(VbInteger n);

/* Unit conversions */
VB_EXPORT VbSingle VB_CALL FAHRTOCELSIUS(VbSingle x);
VB_EXPORT VbSingle VB_CALL CELSIUSTOFAHR(VbSingle x);
VB_EXPORT VbSingle VB_CALL KILOGRAMSTOPOUNDS(VbSingle x);
VB_EXPORT VbSingle VB_CALL POUNDSTOKILOGRAMS(VbSingle x);
VB_EXPORT VbSingle VB_CALL CENTTOINCH(VbSingle x);
VB_EXPORT VbSingle VB_CALL INCHTOCENT(VbSingle x);
VB_EXPORT VbSingle VB_CALL MILESTOKILOMETERS(VbSingle x);
VB_EXPORT VbSingle VB_CALL KILOMETERSTOMILES(VbSingle x);
VB_EXPORT VbSingle VB_CALL DEGREESTORADIANS(VbSingle x);
VB_EXPORT VbSingle VB_CALL RADIANSTODEGREES(VbSingle x);
VB_EXPORT VbSingle VB_CALL GALLONSTOLITERS(VbSingle x);
VB_EXPORT VbSingle VB_CALL LITERSTOGALLONS(VbSingle x);

/* Trigonometric functions, angles in radians */
VB_EXPORT VbSingle VB_CALL SEC(VbSingle x);
VB_EXPORT VbSingle VB_CALL COSEC(VbSingle x);
VB_EXPORT VbSingle VB_CALL COTANGENT(VbSingle x);
VB_EXPORT VbSingle VB_CALL ARCSIN(VbSingle x);
VB_EXPORT VbSingle VB_CALL ARCCOS(VbSingle x);
VB_EXPORT VbSingle VB_CALL ARCSEC(VbSingle x);
VB_EXPORT VbSingle VB_CALL ARCCOSEC(VbSingle x);
VB_EXPORT VbSingle VB_CALL ARCCOTAN(VbSingle x);

/* Hyperbolic functions and the logarithm of a to the base b */
VB_EXPORT VbSingle VB_CALL SINH(VbSingle x);
VB_EXPORT VbSingle VB_CALL COSH(VbSingle x);
VB_EXPORT VbSingle VB_CALL TANH(VbSingle x);
VB_EXPORT VbSingle VB_CALL SECH(VbSingle x);
VB_EXPORT VbSingle VB_CALL COSECH(VbSingle x);
VB_EXPORT VbSingle VB_CALL COTANH(VbSingle x);
VB_EXPORT VbSingle VB_CALL ARCSINH(VbSingle x);
VB_EXPORT VbSingle VB_CALL ARCCOSH(VbSingle x);
VB_EXPORT VbSingle VB_CALL ARCTANH(VbSingle x);
VB_EXPORT VbSingle VB_CALL ARCSECH(VbSingle x);
VB_EXPORT VbSingle VB_CALL ARCCOSECH(VbSingle x);
VB_EXPORT VbSingle VB_CALL ARCCOTANH(VbSingle x);
VB_EXPORT VbSingle VB_CALL LOGN(VbSingle a, VbSingle b);

#endif
