// Visual Basic's own arrays as a program hands them to a declared DLL: the reference is the
// address of the array variable (SAFEARRAY**), and String elements are BSTRs holding ANSI
// bytes. LISTLIB reaches them here on a thread that has published no table, with the element
// type of its export, so an array of another kind or shape is refused before anything in it
// is touched.
#include <windows.h>
// After windows.h, which it builds on.
#include <oleauto.h>

#include "vbhost.h"

namespace {

size_t elementSize(VbElementType type) {
    return type == VB_ELEMENT_STRING ? sizeof(BSTR) : VbNumericElementSize(type);
}

// Elements of the type: their size, whether they are BSTRs (and no other kind the array
// frees itself), and the array's own type where it records one.
bool holdsElementsOf(SAFEARRAY* array, VbElementType type) {
    const size_t size = elementSize(type);
    if (size == 0 || array->cbElements != size) return false;
    constexpr USHORT kinds = FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH | FADF_VARIANT | FADF_RECORD;
    if ((array->fFeatures & kinds) != (type == VB_ELEMENT_STRING ? FADF_BSTR : 0)) return false;
    VARTYPE recorded = VT_EMPTY;
    return !(array->fFeatures & FADF_HAVEVARTYPE) ||
           (SUCCEEDED(SafeArrayGetVartype(array, &recorded)) && recorded == VARTYPE(type));
}

const char* bstrText(const void* element, size_t* length) {
    const BSTR text = *static_cast<const BSTR*>(element);
    *length = text ? SysStringByteLen(text) : 0;
    return reinterpret_cast<const char*>(text);
}

}  // namespace

extern "C" uint32_t VB_CALL VbSafeArrayBlock(VbArrayRef ref, VbElementType type,
                                             VbArrayBlock* block) {
    if (!block) return ERROR_INVALID_PARAMETER;
    *block = {};
    auto variable = reinterpret_cast<SAFEARRAY**>(ref);
    if (!variable) return ERROR_INVALID_PARAMETER;
    SAFEARRAY* array = *variable;
    if (!array) return ERROR_SUCCESS;  // never dimensioned, or erased: no elements
    if (SafeArrayGetDim(array) != 1 || !holdsElementsOf(array, type))
        return ERROR_INVALID_PARAMETER;
    const ULONG count = array->rgsabound[0].cElements;
    if (count != 0 && !array->pvData) return ERROR_INVALID_PARAMETER;
    block->elements = count ? array->pvData : nullptr;
    block->count = count;
    block->size = array->cbElements;
    block->text = type == VB_ELEMENT_STRING ? bstrText : nullptr;
    return ERROR_SUCCESS;
}

extern "C" void VB_CALL VbUseSafeArrays(void) {
    VbSetHostServices(nullptr);
}
