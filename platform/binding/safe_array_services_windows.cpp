// The five host services over OLE Automation arrays, as a Visual Basic program hands them
// to a declared DLL: the reference is the address of the array variable (SAFEARRAY**), and
// String elements are BSTRs holding ANSI bytes. Every service checks the array again, so an
// array LISTLIB cannot use reads as having no elements and nothing in it changes.
#include <windows.h>
// After windows.h, which it builds on.
#include <oleauto.h>

#include <algorithm>
#include <cstring>

#include "expected_element.h"
#include "vbhost.h"

namespace {

// Bounds of first 1 and last 0: the element walk visits nothing.
constexpr uint32_t kNoElements = 0x00000001;

size_t elementSize(VbElementType type) {
    switch (type) {
        case VB_ELEMENT_INTEGER:
            return 2;
        case VB_ELEMENT_LONG:
        case VB_ELEMENT_SINGLE:
            return 4;
        case VB_ELEMENT_CURRENCY:
            return 8;
        case VB_ELEMENT_STRING:
            return sizeof(BSTR);
    }
    return 0;
}

// Elements of the type the running export reads: their size, whether they are BSTRs (and
// no other kind the array frees itself), and the array's own type where it records one.
bool holdsExpectedElements(SAFEARRAY* array) {
    const VbElementType type = vdm::expectedElementType();
    if (elementSize(type) == 0 || array->cbElements != elementSize(type)) return false;
    constexpr USHORT kinds = FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH | FADF_VARIANT | FADF_RECORD;
    if ((array->fFeatures & kinds) != (type == VB_ELEMENT_STRING ? FADF_BSTR : 0)) return false;
    VARTYPE recorded = VT_EMPTY;
    return !(array->fFeatures & FADF_HAVEVARTYPE) ||
           (SUCCEEDED(SafeArrayGetVartype(array, &recorded)) && recorded == VARTYPE(type));
}

// The array a reference names when an export can use it: allocated, one dimension, no
// elements or indices that fit an INTEGER, elements of the export's type; null otherwise.
SAFEARRAY* usableArray(VbArrayRef ref, LONG* first = nullptr, LONG* last = nullptr) {
    auto variable = reinterpret_cast<SAFEARRAY**>(ref);
    SAFEARRAY* array = variable ? *variable : nullptr;
    LONG lower = 0, upper = 0;
    if (!array || SafeArrayGetDim(array) != 1 || !holdsExpectedElements(array) ||
        FAILED(SafeArrayGetLBound(array, 1, &lower)) ||
        FAILED(SafeArrayGetUBound(array, 1, &upper)) ||
        (upper >= lower && (lower < INT16_MIN || upper > INT16_MAX)))
        return nullptr;
    if (first) *first = lower;
    if (last) *last = upper;
    return array;
}

uint32_t arrayBounds(VbArrayRef ref, int16_t dimension) {
    LONG first = 0, last = 0;
    if (dimension != 1 || !usableArray(ref, &first, &last) || last < first) return kNoElements;
    return uint32_t(uint16_t(first)) | uint32_t(uint16_t(last)) << 16;
}

void* arrayElement(VbArrayRef ref, int16_t count, const int16_t* indices) {
    SAFEARRAY* array = usableArray(ref);
    if (!array || count != 1 || !indices) return nullptr;
    LONG index = *indices;
    void* element = nullptr;
    return SUCCEEDED(SafeArrayPtrOfIndex(array, &index, &element)) ? element : nullptr;
}

// The BSTR in a String element's slot; null for a null slot and when the running export
// does not read strings.
BSTR* stringSlot(void* element) {
    return element && vdm::expectedElementType() == VB_ELEMENT_STRING ? static_cast<BSTR*>(element)
                                                                      : nullptr;
}

// A BSTR's byte length as a 16-bit length: 65535, already more than a library string holds,
// stands for every longer string, so such an element is never taken for a shorter one.
uint16_t byteLength(BSTR text) {
    return uint16_t(std::min<UINT>(SysStringByteLen(text), 0xFFFF));
}

const char* stringRead(void* element, uint16_t* length) {
    BSTR* slot = stringSlot(element);
    if (!slot || !*slot || !length) return nullptr;  // a null BSTR is the empty string
    *length = byteLength(*slot);
    return reinterpret_cast<const char*>(*slot);
}

// A new BSTR of the new length, keeping the bytes both lengths share, in place of the old
// one; answers the length the slot's string has afterwards.
uint16_t stringResize(void* element, uint16_t length) {
    BSTR* slot = stringSlot(element);
    if (!slot) return 0;
    BSTR resized = SysAllocStringByteLen(nullptr, length);
    if (!resized) return byteLength(*slot);
    if (*slot) std::memcpy(resized, *slot, std::min<UINT>(SysStringByteLen(*slot), length));
    SysFreeString(*slot);
    *slot = resized;
    return length;
}

char* stringText(void* element) {
    BSTR* slot = stringSlot(element);
    return slot ? reinterpret_cast<char*>(*slot) : nullptr;
}

constexpr VbHostServices kSafeArrayServices = {arrayBounds, arrayElement, stringRead, stringResize,
                                               stringText};

}  // namespace

extern "C" void VB_CALL VbUseSafeArrays(void) {
    VbSetHostServices(&kSafeArrayServices);
}
