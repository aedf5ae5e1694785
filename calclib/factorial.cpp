#include "calclib.h"

// An INTEGER holds n! only up to n = 7; every other argument, negative ones included,
// answers -1 rather than a wrapped 16-bit product.
VB_EXPORT VbInteger VB_CALL FACTORIAL(VbInteger n) {
    if (n < 0 || n > 7) return -1;
    VbInteger product = 1;
    for (VbInteger factor = 2; factor <= n; ++factor)
        product = static_cast<VbInteger>(product * factor);
    return product;
}
