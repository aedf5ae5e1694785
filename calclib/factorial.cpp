#include "calclib.h"

// FACTORIAL(n) = n! for 0 <= n <= 7; -1 for every other n (no wrapped product from 8)
VB_EXPORT VbInteger VB_CALL FACTORIAL(VbInteger n) {
    if (n < 0 || n > 7) return -1;
    VbInteger product = 1;
    for (VbInteger factor = 2; factor <= n; ++factor)
        product = static_cast<VbInteger>(product * factor);
    return product;
}
