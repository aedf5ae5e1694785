/* A Visual Basic program's calls of LISTLIB, made as its Declare statements make them: each
 * export and VbUseSafeArrays found with GetProcAddress and called with the Declare's calling
 * convention (stdcall on 32-bit), the address of the SAFEARRAY* variable passed for A(), and
 * String elements as BSTRs holding ANSI bytes. On 64-bit the array variable lies above 4 GB.
 * Exits 0 when every case holds. */
#include <windows.h>
/* After windows.h, which it builds on. */
#include <oleauto.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef void(WINAPI* SortProc)(SAFEARRAY** a);
typedef float(WINAPI* SumProc)(SAFEARRAY** a);
typedef void(WINAPI* UseProc)(void);

/* Counted by CHECK and turned into the exit status by main. */
static int failures;

/* A failed check is counted and printed, and the run goes on, so one run shows every failure. The
   do-while makes the macro a single statement, which needs its semicolon and fits under an if. */
#define CHECK(condition, ...)                             \
    do {                                                  \
        if (!(condition)) {                               \
            ++failures;                                   \
            printf("FAILED %s:%d: ", __FILE__, __LINE__); \
            printf(__VA_ARGS__);                          \
            printf("\n");                                 \
        }                                                 \
    } while (0)

/* Set by main before any case runs; sortExport and sumExport look names up in it. */
static HMODULE listlib;

/* Does not test for a missing export: main has looked up every name in kExports before the first
   call. The step through void* keeps compilers from warning about a cast between unlike function
   types. */
static SortProc sortExport(const char* name) {
    return (SortProc)(void*)GetProcAddress(listlib, name);
}
static SumProc sumExport(const char* name) {
    return (SumProc)(void*)GetProcAddress(listlib, name);
}

/* The SAFEARRAY* variable whose address a call passes, where a 64-bit VBA host may have it:
 * above 4 GB, so that a reference cut to 32 bits names another place. */
static SAFEARRAY** arrayVariable(void) {
#ifdef _WIN64
    /* Tries 300000000h, then twice that and so on until an address is free. The low 32 bits of
       each candidate are zero, so a reference cut to 32 bits would be null. */
    for (ULONG_PTR high = 0x300000000ull; high < 0x7F0000000000ull; high <<= 1) {
        void* place = VirtualAlloc((void*)high, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (place) return (SAFEARRAY**)place;
    }
    /* No candidate was free; main reports it and stops. */
    return NULL;
#else
    /* Static, because its address is used long after this function returns. */
    static SAFEARRAY* variable;
    return &variable;
#endif
}

/* ---- Numeric arrays: values given as doubles, stored in the element type. */

static size_t sizeOf(VARTYPE type) {
    switch (type) {
        case VT_I2:
            return 2;
        case VT_I4:
        case VT_R4:
            return 4;
        case VT_CY:
            return 8;
        default:
            /* Strings: the array holds pointers, 4 or 8 bytes each depending on the build. */
            return sizeof(BSTR);
    }
}

/* A double holds every SHORT and LONG exactly, so one table type serves all the numeric cases. Any
   other type writes nothing; strings are filled in by their own code. */
static void store(VARTYPE type, void* element, double value) {
    switch (type) {
        case VT_I2:
            *(SHORT*)element = (SHORT)value;
            break;
        case VT_I4:
            *(LONG*)element = (LONG)value;
            break;
        case VT_R4:
            *(float*)element = (float)value;
            break;
        /* A CY counts ten-thousandths. Rounding is needed because a product such as -0.0001 *
           10000 need not come out as a whole number, and a plain cast would cut it towards zero. */
        case VT_CY:
            ((CY*)element)->int64 = llround(value * 10000);
            break;
    }
}

/* The inverse of store, so that results can be compared and printed as doubles whatever the
   element type. */
static double load(VARTYPE type, const void* element) {
    switch (type) {
        case VT_I2:
            return *(const SHORT*)element;
        case VT_I4:
            return *(const LONG*)element;
        case VT_R4:
            return *(const float*)element;
        case VT_CY:
            return (double)((const CY*)element)->int64 / 10000;
    }
    return 0;
}

/* Element i of the values gets index first + i. The caller owns the array and destroys it. */
static SAFEARRAY* numericArray(VARTYPE type, LONG first, int count, const double* values) {
    /* The count comes before the lower bound in this structure, the reverse of this function's
       parameters. */
    SAFEARRAYBOUND bound = {(ULONG)count, first};
    SAFEARRAY* array = SafeArrayCreate(type, 1, &bound);
    for (int i = 0; i < count; ++i) store(type, (char*)array->pvData + i * sizeOf(type), values[i]);
    return array;
}

/* Room in each case's lists. Shorter lists are filled with zeros, so count tells how many elements
   belong to the case. */
#define MAX_ELEMENTS 6

/* One call: the export's name, the element type, the index of the first element, and the values
   before and after. */
struct SortCase {
    const char* export;
    VARTYPE type;
    LONG first;
    int count;
    double in[MAX_ELEMENTS], out[MAX_ELEMENTS];
};

/* Besides the order of values, the cases move the index range: one starts at -32768, and one runs
   from 32765 to 32765 + 3 - 1 = 32767, the last index an Integer can hold. */
static void numericSorts(SAFEARRAY** variable) {
    static const struct SortCase cases[] = {
        {"SORTINTEGER", VT_I2, 0, 3, {3, 1, 2}, {1, 2, 3}},
        {"SORTINTEGER", VT_I2, -32768, 4, {0, -32768, 32767, -1}, {-32768, -1, 0, 32767}},
        {"SORTINTEGER", VT_I2, 32765, 3, {9, -9, 0}, {-9, 0, 9}},
        {"SORTLONG", VT_I4, 1, 3, {-5, 7, -2147483648.0}, {-2147483648.0, -5, 7}},
        {"SORTLONG", VT_I4, -5, 3, {2147483647, 0, -1}, {-1, 0, 2147483647}},
        {"SORTSINGLE", VT_R4, 0, 4, {2.5, -1, INFINITY, -INFINITY}, {-INFINITY, -1, 2.5, INFINITY}},
        {"SORTSINGLE",
         VT_R4,
         -10,
         5,
         {1e-3, -3e38, 0.5, 3e38, -0.25},
         {-3e38, -0.25, 1e-3, 0.5, 3e38}},
        {"SORTCURRENCY",
         VT_CY,
         0,
         3,
         {-0.0001, 922337203685477.0, 0},
         {-0.0001, 0, 922337203685477.0}},
        {"SORTCURRENCY", VT_CY, 100, 4, {1.5, -2.25, 1.4999, 0}, {-2.25, 0, 1.4999, 1.5}},
        {"SORTLONG", VT_I4, 7, 1, {42}, {42}},
    };
    for (size_t c = 0; c < sizeof cases / sizeof *cases; ++c) {
        const struct SortCase* t = &cases[c];
        *variable = numericArray(t->type, t->first, t->count, t->in);
        sortExport(t->export)(variable);
        for (int i = 0; i < t->count; ++i) {
            /* Eight bytes hold the widest numeric element, a CY. */
            char expected[8];
            /* The expected value takes the same way through the element type as the input did.
               Without it 1e-3, which a float only approximates, would differ from the double in
               the table. */
            store(t->type, expected, t->out[i]);
            double got = load(t->type, (char*)(*variable)->pvData + i * sizeOf(t->type));
            CHECK(got == load(t->type, expected), "%s case %zu: element %d is %.17g, not %.17g",
                  t->export, c, i, got, t->out[i]);
        }
        SafeArrayDestroy(*variable);
    }
}

/* A descriptor that records no element type, as a host may build one by hand, is read by
 * its element size alone. */
static void descriptorWithoutType(SAFEARRAY** variable) {
    SAFEARRAY* array = NULL;
    /* This call allocates the descriptor without being told an element type, unlike
       SafeArrayCreate. */
    CHECK(SUCCEEDED(SafeArrayAllocDescriptor(1, &array)), "descriptor");
    /* Size and bounds must be set before SafeArrayAllocData, which works out the memory from them:
       3 elements of 4 bytes, 12 in all. */
    array->cbElements = 4;
    array->rgsabound[0].cElements = 3;
    array->rgsabound[0].lLbound = -1;
    CHECK(SUCCEEDED(SafeArrayAllocData(array)), "data");
    LONG values[3] = {30, -10, 20};
    memcpy(array->pvData, values, sizeof values);
    *variable = array;
    sortExport("SORTLONG")(variable);
    const LONG* sorted = array->pvData;
    CHECK(sorted[0] == -10 && sorted[1] == 20 && sorted[2] == 30, "untyped descriptor: %ld %ld %ld",
          sorted[0], sorted[1], sorted[2]);
    /* 30 - 10 + 20 = 40. Four bytes could also be a Single, so it is the export called that
       decides how they are read. */
    CHECK(sumExport("SUMLONG")(variable) == 40.0f, "untyped descriptor sum");
    SafeArrayDestroy(array);
}

/* Like SortCase, with the expected sum in place of the sorted values. */
struct SumCase {
    const char* export;
    VARTYPE type;
    LONG first;
    int count;
    double in[MAX_ELEMENTS];
    float sum;
};

/* The sum runs in single precision from the first element to the last, and the order shows:
   16777216 + 1 + 1 stays at 16777216, as each 1 is rounded away, while 1 + 1 + 16777216 gives
   16777218. Two times 2147483647 gives 4294967296, and an overflow gives infinity. */
static void sums(SAFEARRAY** variable) {
    static const struct SumCase cases[] = {
        {"SUMINTEGER", VT_I2, 0, 3, {1, 2, 3}, 6.0f},
        {"SUMINTEGER", VT_I2, -32768, 2, {32767, 32767}, 65534.0f},
        {"SUMLONG", VT_I4, 0, 3, {16777216, 1, 1}, 16777216.0f},
        {"SUMLONG", VT_I4, 32765, 3, {1, 1, 16777216}, 16777218.0f},
        {"SUMLONG", VT_I4, -3, 2, {2147483647, 2147483647}, 4294967296.0f},
        {"SUMSINGLE", VT_R4, 0, 2, {3e38, 3e38}, INFINITY},
        {"SUMSINGLE", VT_R4, 5, 3, {0.5, -0.25, 0.125}, 0.375f},
        {"SUMSINGLE", VT_R4, 0, 1, {-0.0}, 0.0f},
    };
    for (size_t c = 0; c < sizeof cases / sizeof *cases; ++c) {
        const struct SumCase* t = &cases[c];
        *variable = numericArray(t->type, t->first, t->count, t->in);
        float sum = sumExport(t->export)(variable);
        /* The sign is checked apart because -0 equals 0 in a comparison; an array holding only -0
           must still sum to +0. */
        CHECK(sum == t->sum && !signbit(sum), "%s case %zu: %.9g, not %.9g", t->export, c, sum,
              t->sum);
        SafeArrayDestroy(*variable);
    }
}

/* ---- String arrays: each element a byte run, or NULL for a null BSTR. */

struct Bytes {
    const char* text;
    /* Kept beside the text because a string may hold a zero byte: "x\0y" is 3 bytes long, where
       strlen would say 1. */
    UINT length;
};
/* Takes a string literal only: sizeof counts its bytes, zero bytes inside included, and the 1
   taken off is the terminator. */
#define B(literal) \
    { literal, sizeof literal - 1 }
/* Differs from B(""), whose text pointer is not null although its length is 0 too. */
#define NULL_BSTR \
    { NULL, 0 }

struct StringCase {
    LONG first;
    int count;
    struct Bytes in[MAX_ELEMENTS], out[MAX_ELEMENTS];
};

/* SysAllocStringByteLen copies the bytes as they are, with no conversion to wide characters. The
   strings belong to the array, and SafeArrayDestroy frees them with it. */
static SAFEARRAY* stringArray(LONG first, int count, const struct Bytes* values) {
    SAFEARRAYBOUND bound = {(ULONG)count, first};
    SAFEARRAY* array = SafeArrayCreate(VT_BSTR, 1, &bound);
    BSTR* slots = array->pvData;
    for (int i = 0; i < count; ++i)
        slots[i] = values[i].text ? SysAllocStringByteLen(values[i].text, values[i].length) : NULL;
    return array;
}

/* The order is by byte value, so capitals come before small letters, and a string comes before a
   longer one that begins with it. */
static void stringSorts(SAFEARRAY** variable) {
    static const struct StringCase cases[] = {
        {0, 5, {B("b"), B("B"), B("a"), B(""), B("ab")}, {B(""), B("B"), B("a"), B("ab"), B("b")}},
        {-5, 4, {B("abc"), B("AB"), B("ab"), B("Ab")}, {B("AB"), B("Ab"), B("ab"), B("abc")}},
        /* A null BSTR reads as the empty string; a byte above 7Fh sorts after every ASCII one. */
        {1,
         4,
         {B("z"), NULL_BSTR, B("\xE9t\xE9"), B("Z")},
         {B(""), B("Z"), B("z"), B("\xE9t\xE9")}},
        {32766, 2, {B("x\0y"), B("x")}, {B("x"), B("x\0y")}},
        {0, 3, {B("same"), B("same"), B("longer one")}, {B("longer one"), B("same"), B("same")}},
    };
    for (size_t c = 0; c < sizeof cases / sizeof *cases; ++c) {
        const struct StringCase* t = &cases[c];
        *variable = stringArray(t->first, t->count, t->in);
        sortExport("SORTSTRING")(variable);
        /* Read after the call, since sorting changes which string each slot holds. */
        const BSTR* slots = (*variable)->pvData;
        for (int i = 0; i < t->count; ++i) {
            const struct Bytes* want = &t->out[i];
            /* A slot must not be null, so a null BSTR that went in has to come out as an allocated
               string of length 0. Comparing length and bytes tells "x" from "x\0y". */
            CHECK(slots[i] && SysStringByteLen(slots[i]) == want->length &&
                      memcmp(slots[i], want->text, want->length) == 0,
                  "SORTSTRING case %zu: element %d is not \"%s\"", c, i, want->text);
        }
        SafeArrayDestroy(*variable);
    }
}

/* ---- Arrays LISTLIB cannot use: every export leaves them as they are and a sum is +0. */

static const char* const kExports[] = {"SORTSTRING",   "SORTINTEGER", "SORTLONG", "SORTSINGLE",
                                       "SORTCURRENCY", "SUMINTEGER",  "SUMLONG",  "SUMSINGLE"};
/* Runs parallel to kExports: entry e is the element type that export e takes. A change to one list
   needs the same change in the other. */
static const VARTYPE kExportTypes[] = {VT_BSTR, VT_I2, VT_I4, VT_R4, VT_CY, VT_I2, VT_I4, VT_R4};
#define EXPORTS (sizeof kExports / sizeof *kExports)

/* The values fall from the first element to the last: 3, 2, 1 for numbers, and "zyx", "yx", "x"
   for strings. An export that wrongly sorted the array would therefore change it visibly. */
static SAFEARRAY* filledArray(VARTYPE type, UINT dimensions, LONG first, ULONG count) {
    /* The second bound, two elements from 0, is used only when two dimensions are asked for. */
    SAFEARRAYBOUND bounds[2] = {{count, first}, {2, 0}};
    SAFEARRAY* array = SafeArrayCreate(type, dimensions, bounds);
    ULONG total = count * (dimensions == 2 ? 2 : 1);
    for (ULONG i = 0; i < total; ++i) {
        void* element = (char*)array->pvData + i * sizeOf(type);
        if (type == VT_BSTR)
            *(BSTR*)element = SysAllocStringByteLen("zyx" + i % 3, 3 - i % 3);
        else
            store(type, element, (double)(total - i));
    }
    return array;
}

/* Calls export e on the reference and checks that the array's bytes (for strings, the BSTRs
 * and their bytes) are what they were. */
static void callUnchanged(const char* what, size_t e, SAFEARRAY** reference, SAFEARRAY* array) {
    size_t count = 0, bytes = 0;
    char *before = NULL, *texts = NULL;
    /* Without an array there is nothing to compare, and only the call and its answer are tested. */
    if (array) {
        count = array->rgsabound[0].cElements * (SafeArrayGetDim(array) == 2 ? 2 : 1);
        bytes = count * array->cbElements;
        before = malloc(bytes);
        memcpy(before, array->pvData, bytes);
        /* The array itself holds only pointers, so a string changed in place would go unnoticed
           without a copy of its bytes. */
        if (array->fFeatures & FADF_BSTR) {
            /* Four bytes for each string: the longest, "zyx", and its terminator. */
            texts = malloc(count * 4);
            for (size_t i = 0; i < count; ++i) {
                BSTR text = ((BSTR*)array->pvData)[i];
                memcpy(texts + i * 4, text, SysStringByteLen(text) + 1);
            }
        }
    }
    /* The second letter tells the sums from the sorts: SUM has a U there, SORT an O. */
    if (kExports[e][1] == 'U') {
        float sum = sumExport(kExports[e])(reference);
        /* Both checks are needed for +0, as -0 would pass the first. */
        CHECK(sum == 0.0f && !signbit(sum), "%s: %s answers %g", what, kExports[e], sum);
    } else {
        sortExport(kExports[e])(reference);
    }
    if (!array) return;
    CHECK(memcmp(before, array->pvData, bytes) == 0, "%s: %s changed the array", what, kExports[e]);
    /* texts is null for numeric arrays, which ends the loop before its first round. */
    for (size_t i = 0; texts && i < count; ++i) {
        BSTR text = ((BSTR*)array->pvData)[i];
        CHECK(memcmp(texts + i * 4, text, SysStringByteLen(text) + 1) == 0,
              "%s: %s changed a string", what, kExports[e]);
    }
    free(before);
    free(texts);
}

/* Every export meets every bad shape in every element type, so a refusal cannot depend on the type
   alone. Wrong types in a good shape follow separately. */
static void badArrays(SAFEARRAY** variable) {
    static const VARTYPE types[] = {VT_I2, VT_I4, VT_R4, VT_CY, VT_BSTR};
    /* Shapes no export takes, whatever its type. */
    static const struct {
        const char* what;
        UINT dimensions;
        /* The lower bound; the last index is first + count - 1, so 32767 with 2 elements ends at
           32768, one past the Integer range. */
        LONG first;
        ULONG count;
    } shapes[] = {
        {"two dimensions", 2, 0, 3},
        {"last index 32768", 1, 32767, 2},
        {"first index -32769", 1, -32769, 2},
        {"first index 32768", 1, 32768, 1},
        /* 0 to 65536, whose last index cut to 16 bits is 0 */
        {"65537 elements", 1, 0, 65537},
        /* no elements: last index -32769 and 32767 */
        {"no elements from -32768", 1, -32768, 0},
        {"no elements from 32768", 1, 32768, 0},
    };
    for (size_t e = 0; e < EXPORTS; ++e) {
        /* Two kinds of nothing: here the reference itself is null, and below it points to a
           variable that holds no array, as a dynamic array does before ReDim. */
        callUnchanged("a null reference", e, NULL, NULL);
        *variable = NULL;
        callUnchanged("an unallocated array", e, variable, NULL);
    }
    for (size_t t = 0; t < sizeof types / sizeof *types; ++t) {
        for (size_t s = 0; s < sizeof shapes / sizeof *shapes; ++s) {
            *variable =
                filledArray(types[t], shapes[s].dimensions, shapes[s].first, shapes[s].count);
            /* One array serves all the exports in turn, each call being checked against a copy
               taken just before it. */
            for (size_t e = 0; e < EXPORTS; ++e)
                callUnchanged(shapes[s].what, e, variable, *variable);
            SafeArrayDestroy(*variable);
        }
        /* Elements of another type than the export's: another size, strings taken for numbers
         * and numbers for strings, or LONG and SINGLE, which share a size. */
        *variable = filledArray(types[t], 1, 0, 3);
        char what[64];
        snprintf(what, sizeof what, "elements of type %u", (unsigned)types[t]);
        /* The export's own type is left out: with three elements from index 0 that array is a good
           one, and a sort would rightly change it. */
        for (size_t e = 0; e < EXPORTS; ++e)
            if (kExportTypes[e] != types[t]) callUnchanged(what, e, variable, *variable);
        SafeArrayDestroy(*variable);
    }
}

int main(void) {
    /* Loaded by name as well, because VbUseSafeArrays is exported by this DLL and not by LISTLIB. */
    HMODULE vdm = LoadLibraryA("VDM.DLL");
    listlib = LoadLibraryA("LISTLIB.DLL");
    if (!vdm || !listlib) {
        printf("FAILED: VDM.DLL or LISTLIB.DLL does not load\n");
        return 1;
    }
    /* Done once for all the names, so that no case calls through a null pointer. */
    for (size_t e = 0; e < EXPORTS; ++e)
        if (!GetProcAddress(listlib, kExports[e])) {
            printf("FAILED: LISTLIB.DLL exports no %s\n", kExports[e]);
            return 1;
        }
    UseProc useSafeArrays = (UseProc)(void*)GetProcAddress(vdm, "VbUseSafeArrays");
    SAFEARRAY** variable = arrayVariable();
    if (!useSafeArrays || !variable) {
        printf("FAILED: no VbUseSafeArrays in VDM.DLL, or no place for the array variable\n");
        return 1;
    }
    /* Shows in the log where the variable was placed, which on 64-bit should be above 4 GB. */
    printf("array variable at %p\n", (void*)variable);
    /* Comes before the first call of an export, as every case passes the address of a SAFEARRAY*
       variable. */
    useSafeArrays();
    numericSorts(variable);
    descriptorWithoutType(variable);
    sums(variable);
    stringSorts(variable);
    badArrays(variable);
    /* Freed before VDM.DLL, in the reverse order of loading. */
    FreeLibrary(listlib);
    FreeLibrary(vdm);
    /* With no failures the text has no place for the number, and printf ignores the extra
       argument. */
    printf(failures ? "%d checks failed\n" : "all checks hold\n", failures);
    /* Gives 1 however many checks failed, not the count. */
    return failures != 0;
}
