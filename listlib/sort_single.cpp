#include "listlib.h"
#include "ordering.h"
#include "sort_working_copy.h"

void SORTSINGLE(VbArrayRef a) {
    listlib::sortNumericArray<uint32_t>(a, listlib::SingleGreater{},
                                        listlib::singlesHaveOneArrangement);
}
