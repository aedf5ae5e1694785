/* A Visual Basic program's calls of LISTLIB, made as the README's "Visual Basic 6 and VBA"
 * section has a program make them: the DLLs copied into a folder of their own, the generated
 * VBA7 declaration files read and their Lib clauses given the folder's full path, each export
 * found by its Lib file and Alias as a Declare finds it and called with the Declare's calling
 * convention (stdcall on 32-bit), the address of the SAFEARRAY* variable passed for A(), and
 * String elements as BSTRs holding ANSI bytes. No call prepares the thread: a Visual Basic
 * program makes none. After every call the thread's last error (Err.LastDllError), set to a
 * sentinel before it, is what the README lists. On 64-bit the array variable lies above 4 GB.
 *
 * safe_array_caller DECLARATIONS_DIR DLL_DIR WORK_DIR    exits 0 when every case holds
 * safe_array_caller                                      the same beside the DLLs and the
 *                                                         declarations, as in a package, with
 *                                                         .\safe_array_work as WORK_DIR
 * safe_array_caller --code-page-932 DECLARATIONS_DIR DLL_DIR WORK_DIR
 *                                                         the strings of code page 932 alone,
 *                                                         in a process whose ANSI code page
 *                                                         it is
 * safe_array_caller --load DLL [LATER]                   a child: loads DLL by its full path,
 *                                                         then the DLL LATER if given, and
 *                                                         makes a first call */
#include <windows.h>
/* After windows.h, which it builds on. */
#include <oleauto.h>

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef void(WINAPI* SortProc)(SAFEARRAY** a);
typedef float(WINAPI* SumProc)(SAFEARRAY** a);
typedef void(WINAPI* UseProc)(void);
typedef INT_PTR(WINAPI* SetServicesProc)(INT_PTR services);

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

/* ---- The README's steps: the DLLs in a folder of their own, the declarations imported with
 * that folder's full path in every Lib clause. */

static char libraries[MAX_PATH]; /* WORK_DIR\vblibs */

static void joinPath(char* out, const char* folder, const char* name) {
    snprintf(out, MAX_PATH, "%s\\%s", folder, name);
}

static void programFolder(char* out) {
    GetModuleFileNameA(NULL, out, MAX_PATH);
    char* end = strrchr(out, '\\');
    if (end) *end = '\0';
}

static int copyInto(const char* from, const char* to, const char* file) {
    char source[MAX_PATH], target[MAX_PATH];
    joinPath(source, from, file);
    joinPath(target, to, file);
    return CopyFileA(source, target, FALSE);
}

struct Declared {
    char name[64];
    FARPROC address;
};
static struct Declared declarations[128];
static size_t declaredCount;

/* Reads the #If VBA7 branch of a VBA7 declaration file. Each Declare's Lib "FILE" becomes
 * Lib "<libraries>\FILE", as the README says to write it, and the function is found as Visual
 * Basic finds it: LoadLibraryA of the Lib clause, GetProcAddress of the Alias. */
static int importDeclarations(const char* folder, const char* file) {
    char path[MAX_PATH], line[1024];
    joinPath(path, folder, file);
    FILE* in = fopen(path, "r");
    if (!in) {
        printf("FAILED: no %s\n", path);
        return 0;
    }
    int inVba7 = 0, found = 0;
    while (fgets(line, sizeof line, in)) {
        if (strncmp(line, "#If VBA7 Then", 13) == 0) inVba7 = 1;
        if (strncmp(line, "#Else", 5) == 0) inVba7 = 0;
        const char* declare = strstr(line, "Declare PtrSafe ");
        if (!inVba7 || !declare) continue;
        char kind[16], name[64], lib[MAX_PATH], alias[64];
        if (sscanf(declare, "Declare PtrSafe %15s %63s Lib \"%259[^\"]\" Alias \"%63[^\"]\"", kind,
                   name, lib, alias) != 4) {
            printf("FAILED: %s: a Declare without Lib and Alias: %s", file, line);
            ++failures;
            continue;
        }
        char full[MAX_PATH];
        joinPath(full, libraries, lib);
        HMODULE dll = LoadLibraryA(full);
        FARPROC address = dll ? GetProcAddress(dll, alias) : NULL;
        CHECK(address != NULL, "%s: Lib \"%s\" Alias \"%s\": error %lu", file, full, alias,
              GetLastError());
        CHECK(strcmp(name, alias) == 0, "%s: %s declared under Alias \"%s\"", file, name, alias);
        if (declaredCount < sizeof declarations / sizeof *declarations) {
            snprintf(declarations[declaredCount].name, sizeof declarations[0].name, "%s", name);
            declarations[declaredCount++].address = address;
        }
        ++found;
    }
    fclose(in);
    CHECK(found > 0, "%s declares nothing", file);
    return found > 0;
}

static FARPROC declared(const char* name) {
    for (size_t i = 0; i < declaredCount; ++i)
        if (strcmp(declarations[i].name, name) == 0 && declarations[i].address)
            return declarations[i].address;
    printf("FAILED: nothing declares %s\n", name);
    exit(1);
}

/* ---- Calls, each with the last error set to a sentinel first and read right after. */

#define SENTINEL 0x2000BEEFu

static DWORD sortWith(const char* name, SAFEARRAY** reference) {
    SortProc sort = (SortProc)(void*)declared(name);
    SetLastError(SENTINEL);
    sort(reference);
    return GetLastError();
}

static float sumWith(const char* name, SAFEARRAY** reference, DWORD* error) {
    SumProc sum = (SumProc)(void*)declared(name);
    SetLastError(SENTINEL);
    float total = sum(reference);
    *error = GetLastError();
    return total;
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

static uint32_t randomState = 2024;
static uint32_t nextRandom(void) {
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    return randomState;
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

static SAFEARRAY* numericArray(VARTYPE type, LONG first, ULONG count, const double* values) {
    SAFEARRAYBOUND bound = {count, first};
    SAFEARRAY* array = SafeArrayCreate(type, 1, &bound);
    for (ULONG i = 0; i < count; ++i)
        store(type, (char*)array->pvData + i * sizeOf(type), values[i]);
    return array;
}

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
        /* Bounds outside 16 bits. */
        {"SORTLONG", VT_I4, 32767, 2, {5, -5}, {-5, 5}},
        {"SORTINTEGER", VT_I2, -32769, 3, {1, 0, -1}, {-1, 0, 1}},
        {"SORTSINGLE", VT_R4, 2147483645, 3, {0.5, 0.25, -1}, {-1, 0.25, 0.5}},
        {"SORTCURRENCY", VT_CY, -2147483647 - 1, 2, {7, -7}, {-7, 7}},
        {"SORTLONG", VT_I4, 32768, 0, {0}, {0}},
        {"SORTINTEGER", VT_I2, -32768, 0, {0}, {0}},
    };
    for (size_t c = 0; c < sizeof cases / sizeof *cases; ++c) {
        const struct SortCase* t = &cases[c];
        *variable = numericArray(t->type, t->first, (ULONG)t->count, t->in);
        DWORD error = sortWith(t->export, variable);
        CHECK(error == 0, "%s case %zu: last error %lu", t->export, c, error);
        for (int i = 0; i < t->count; ++i) {
            char expected[8];
            store(t->type, expected, t->out[i]);
            double got = load(t->type, (char*)(*variable)->pvData + i * sizeOf(t->type));
            CHECK(got == load(t->type, expected), "%s case %zu: element %d is %.17g, not %.17g",
                  t->export, c, i, got, t->out[i]);
        }
        SafeArrayDestroy(*variable);
    }
}

/* A descriptor that records no element type, as a host may build one by hand: count elements
 * of size bytes from index first, their bytes counting down so that a sort would move them. */
static SAFEARRAY* untypedArray(ULONG size, LONG first, ULONG count) {
    SAFEARRAY* array = NULL;
    CHECK(SUCCEEDED(SafeArrayAllocDescriptor(1, &array)), "descriptor");
    array->cbElements = size;
    array->rgsabound[0].cElements = count;
    array->rgsabound[0].lLbound = first;
    CHECK(SUCCEEDED(SafeArrayAllocData(array)), "data");
    for (ULONG i = 0; i < size * count; ++i)
        ((unsigned char*)array->pvData)[i] = (unsigned char)(0xF0 - i);
    return array;
}

/* A descriptor without a type is read by its element size alone. */
static void descriptorWithoutType(SAFEARRAY** variable) {
    SAFEARRAY* array = untypedArray(4, -1, 3);
    LONG values[3] = {30, -10, 20};
    memcpy(array->pvData, values, sizeof values);
    *variable = array;
    CHECK(sortWith("SORTLONG", variable) == 0, "untyped descriptor: last error");
    const LONG* sorted = array->pvData;
    CHECK(sorted[0] == -10 && sorted[1] == 20 && sorted[2] == 30, "untyped descriptor: %ld %ld %ld",
          sorted[0], sorted[1], sorted[2]);
    DWORD error;
    CHECK(sumWith("SUMLONG", variable, &error) == 40.0f && error == 0, "untyped descriptor sum");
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
        {"SUMINTEGER", VT_I2, 40000, 2, {-7, 9}, 2.0f},
        {"SUMLONG", VT_I4, -100000, 3, {1, 16777216, 1}, 16777216.0f},
    };
    for (size_t c = 0; c < sizeof cases / sizeof *cases; ++c) {
        const struct SumCase* t = &cases[c];
        *variable = numericArray(t->type, t->first, (ULONG)t->count, t->in);
        DWORD error;
        float sum = sumWith(t->export, variable, &error);
        CHECK(sum == t->sum && !signbit(sum), "%s case %zu: %.9g, not %.9g", t->export, c, sum,
              t->sum);
        CHECK(error == 0, "%s case %zu: last error %lu", t->export, c, error);
        SafeArrayDestroy(*variable);
    }
}

/* ---- Strings: byte runs, or NULL for a null BSTR, in Visual Basic's order: the UTF-16 code
 * units of their text in the ANSI code page, one by one, the shorter text first; equal texts
 * by their bytes. */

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

struct VbText {
    const char* bytes;
    UINT length;
    WCHAR* units;
    int count;
};

static void readText(struct VbText* t, const char* bytes, UINT length) {
    t->bytes = bytes;
    t->length = length;
    t->count = length ? MultiByteToWideChar(CP_ACP, 0, bytes, (int)length, NULL, 0) : 0;
    t->units = malloc(sizeof(WCHAR) * (size_t)(t->count + 1));
    if (t->count) MultiByteToWideChar(CP_ACP, 0, bytes, (int)length, t->units, t->count);
}

static int vbCompare(const void* a, const void* b) {
    const struct VbText *x = a, *y = b;
    const int common = x->count < y->count ? x->count : y->count;
    for (int i = 0; i < common; ++i)
        if (x->units[i] != y->units[i]) return x->units[i] < y->units[i] ? -1 : 1;
    if (x->count != y->count) return x->count < y->count ? -1 : 1;
    const int order = memcmp(x->bytes, y->bytes, x->length < y->length ? x->length : y->length);
    if (order != 0) return order;
    return (x->length > y->length) - (x->length < y->length);
}

static SAFEARRAY* stringArray(LONG first, ULONG count, const struct Bytes* values) {
    SAFEARRAYBOUND bound = {count, first};
    SAFEARRAY* array = SafeArrayCreate(VT_BSTR, 1, &bound);
    BSTR* slots = array->pvData;
    for (ULONG i = 0; i < count; ++i)
        slots[i] = values[i].text ? SysAllocStringByteLen(values[i].text, values[i].length) : NULL;
    return array;
}

/* Sorts count strings from first and checks the array against the test's own order of them;
 * says how many elements differ. */
static size_t sortsInVbOrder(SAFEARRAY** variable, LONG first, ULONG count,
                             const struct Bytes* values, const char* what) {
    struct VbText* expected = malloc(sizeof *expected * (count ? count : 1));
    for (ULONG i = 0; i < count; ++i)
        readText(&expected[i], values[i].text ? values[i].text : "", values[i].length);
    qsort(expected, count, sizeof *expected, vbCompare);
    *variable = stringArray(first, count, values);
    DWORD error = sortWith("SORTSTRING", variable);
    CHECK(error == 0, "%s: last error %lu", what, error);
    const BSTR* slots = (*variable)->pvData;
    size_t wrong = 0;
    for (ULONG i = 0; i < count; ++i) {
        const UINT length = slots[i] ? SysStringByteLen(slots[i]) : 0;
        if (length != expected[i].length ||
            (length && memcmp(slots[i], expected[i].bytes, length) != 0)) {
            if (wrong++ < 3) printf("FAILED %s: element %lu is not the expected one\n", what, i);
        }
    }
    failures += wrong != 0;
    for (ULONG i = 0; i < count; ++i) free(expected[i].units);
    free(expected);
    SafeArrayDestroy(*variable);
    return wrong;
}

struct StringCase {
    LONG first;
    int count;
    struct Bytes in[MAX_ELEMENTS], out[MAX_ELEMENTS];
};

static void stringSorts(SAFEARRAY** variable) {
    /* ASCII strings, null BSTRs and NUL bytes, in the order they always had. */
    static const struct StringCase cases[] = {
        {0, 5, {B("b"), B("B"), B("a"), B(""), B("ab")}, {B(""), B("B"), B("a"), B("ab"), B("b")}},
        {-5, 4, {B("abc"), B("AB"), B("ab"), B("Ab")}, {B("AB"), B("Ab"), B("ab"), B("abc")}},
        {1, 4, {B("z"), NULL_BSTR, B("y"), B("Z")}, {B(""), B("Z"), B("y"), B("z")}},
        {32766, 2, {B("x\0y"), B("x")}, {B("x"), B("x\0y")}},
        {0, 3, {B("same"), B("same"), B("longer one")}, {B("longer one"), B("same"), B("same")}},
        {-40000, 3, {B("m"), B("n"), B("l")}, {B("l"), B("m"), B("n")}},
    };
    for (size_t c = 0; c < sizeof cases / sizeof *cases; ++c) {
        const struct StringCase* t = &cases[c];
        *variable = stringArray(t->first, (ULONG)t->count, t->in);
        DWORD error = sortWith("SORTSTRING", variable);
        CHECK(error == 0, "SORTSTRING case %zu: last error %lu", c, error);
        const BSTR* slots = (*variable)->pvData;
        for (int i = 0; i < t->count; ++i) {
            const struct Bytes* want = &t->out[i];
            const UINT length = slots[i] ? SysStringByteLen(slots[i]) : 0;
            CHECK(length == want->length &&
                      memcmp(slots[i] ? (char*)slots[i] : "", want->text, want->length) == 0,
                  "SORTSTRING case %zu: element %d is not \"%s\"", c, i, want->text);
        }
        SafeArrayDestroy(*variable);
    }

    /* Text of the code page's upper half: cp1252's bytes of "€uro", "Œuvre", "“quoted”" and
     * "été". Visual Basic's order puts Œ (U+0152) before € (U+20AC) and é (U+00E9) before “
     * (U+201C), where the bytes (80h, 8Ch, 93h, E9h) would not. */
    static const struct Bytes upper[] = {B("\x80uro"),    B("\x8Cuvre"), B("\x93quoted\x94"),
                                         B("\xE9t\xE9"),  B("Zebra"),    B("apple"),
                                         B("\xE9t\xE9s"), B("\x8C")};
    const ULONG count = sizeof upper / sizeof *upper;
    printf("ANSI code page %u\n", GetACP());
    sortsInVbOrder(variable, 1, count, upper, "cp1252 strings");
    if (GetACP() == 1252) {
        static const char* const order[] = {"Zebra", "apple",    "\xE9t\xE9",      "\xE9t\xE9s",
                                            "\x8C",  "\x8Cuvre", "\x93quoted\x94", "\x80uro"};
        *variable = stringArray(1, count, upper);
        sortWith("SORTSTRING", variable);
        const BSTR* slots = (*variable)->pvData;
        for (ULONG i = 0; i < count; ++i)
            CHECK(SysStringByteLen(slots[i]) == strlen(order[i]) &&
                      memcmp(slots[i], order[i], strlen(order[i])) == 0,
                  "cp1252 element %lu is not the one Visual Basic puts there", i);
        SafeArrayDestroy(*variable);
    }
}

/* ---- Arrays of 40,000 and 1,000,000 elements, with bounds outside 16 bits. */

static int compareLong(const void* a, const void* b) {
    const LONG x = *(const LONG*)a, y = *(const LONG*)b;
    return (x > y) - (x < y);
}
static int compareSingle(const void* a, const void* b) {
    const float x = *(const float*)a, y = *(const float*)b;
    return (x > y) - (x < y);
}

static int compareInteger(const void* a, const void* b) {
    const SHORT x = *(const SHORT*)a, y = *(const SHORT*)b;
    return (x > y) - (x < y);
}
static int compareCurrency(const void* a, const void* b) {
    const LONGLONG x = ((const CY*)a)->int64, y = ((const CY*)b)->int64;
    return (x > y) - (x < y);
}

/* Sorted where they lie, in Visual Basic's own block: random INTEGER and CURRENCY arrays, and
 * a LONG array in descending order, which is reversed there. */
static void sortsInTheirBlock(SAFEARRAY** variable) {
    const ULONG count = 1000000;
    SHORT* integers = malloc(count * sizeof *integers);
    CY* currencies = malloc(count * sizeof *currencies);
    LONG* descending = malloc(count * sizeof *descending);
    for (ULONG i = 0; i < count; ++i) {
        integers[i] = (SHORT)nextRandom();
        currencies[i].int64 = (LONGLONG)((ULONGLONG)nextRandom() << 32 | nextRandom());
        descending[i] = (LONG)(count - i) * 3 - 5;
    }
    const struct {
        VARTYPE type;
        const char* sort;
        void* values;
        size_t size;
        int (*compare)(const void*, const void*);
    } arrays[] = {{VT_I2, "SORTINTEGER", integers, sizeof *integers, compareInteger},
                  {VT_CY, "SORTCURRENCY", currencies, sizeof *currencies, compareCurrency},
                  {VT_I4, "SORTLONG", descending, sizeof *descending, compareLong}};
    for (size_t t = 0; t < sizeof arrays / sizeof *arrays; ++t) {
        SAFEARRAYBOUND bound = {count, -3};
        *variable = SafeArrayCreate(arrays[t].type, 1, &bound);
        memcpy((*variable)->pvData, arrays[t].values, count * arrays[t].size);
        const DWORD error = sortWith(arrays[t].sort, variable);
        qsort(arrays[t].values, count, arrays[t].size, arrays[t].compare);
        CHECK(error == 0 &&
                  memcmp((*variable)->pvData, arrays[t].values, count * arrays[t].size) == 0,
              "%s of %lu: not in order, error %lu", arrays[t].sort, count, error);
        SafeArrayDestroy(*variable);
    }
    free(integers);
    free(currencies);
    free(descending);
}

static void wideArrays(SAFEARRAY** variable) {
    static const struct {
        LONG first;
        ULONG count;
    } sizes[] = {{1, 40000}, {-70000, 1000000}};
    /* Letters, and cp1252's upper-half bytes among them. */
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCZ\x80\x8C\x93\x94\xE9\xC9\xFC";
    for (size_t s = 0; s < sizeof sizes / sizeof *sizes; ++s) {
        const LONG first = sizes[s].first;
        const ULONG count = sizes[s].count;
        LONG* longs = malloc(count * sizeof *longs);
        float* singles = malloc(count * sizeof *singles);
        for (ULONG i = 0; i < count; ++i) {
            longs[i] = (LONG)nextRandom();
            singles[i] = (float)((int32_t)nextRandom() % 2000000) / 7.0f;
        }
        const struct {
            VARTYPE type;
            const char *sort, *sum;
            void* values;
            int (*compare)(const void*, const void*);
        } numbers[] = {{VT_I4, "SORTLONG", "SUMLONG", longs, compareLong},
                       {VT_R4, "SORTSINGLE", "SUMSINGLE", singles, compareSingle}};
        for (size_t t = 0; t < 2; ++t) {
            SAFEARRAYBOUND bound = {count, first};
            *variable = SafeArrayCreate(numbers[t].type, 1, &bound);
            memcpy((*variable)->pvData, numbers[t].values, count * 4);
            /* The sum in index order, rounded to SINGLE after each addition. */
            float expectedSum = 0;
            for (ULONG i = 0; i < count; ++i) {
                /* Stored, so that no wider register keeps more than a SINGLE. */
                volatile float rounded =
                    (float)((double)expectedSum + (t == 0 ? (double)longs[i] : (double)singles[i]));
                expectedSum = rounded;
            }
            DWORD error;
            float sum = sumWith(numbers[t].sum, variable, &error);
            CHECK(sum == expectedSum && error == 0, "%s of %lu from %ld: %.9g, not %.9g, error %lu",
                  numbers[t].sum, count, first, sum, expectedSum, error);
            error = sortWith(numbers[t].sort, variable);
            qsort(numbers[t].values, count, 4, numbers[t].compare);
            CHECK(error == 0 && memcmp((*variable)->pvData, numbers[t].values, count * 4) == 0,
                  "%s of %lu from %ld: not in order, error %lu", numbers[t].sort, count, first,
                  error);
            SafeArrayDestroy(*variable);
        }
        free(longs);
        free(singles);

        char* pool = malloc(count * 12);
        struct Bytes* strings = malloc(count * sizeof *strings);
        for (ULONG i = 0; i < count; ++i) {
            const UINT length = nextRandom() % 12;
            char* text = pool + i * 12;
            for (UINT k = 0; k < length; ++k)
                text[k] = alphabet[nextRandom() % (sizeof alphabet - 1)];
            strings[i].text = nextRandom() % 50 == 0 ? NULL : text;
            strings[i].length = strings[i].text ? length : 0;
        }
        char what[64];
        snprintf(what, sizeof what, "SORTSTRING of %lu from %ld", count, first);
        sortsInVbOrder(variable, first, count, strings, what);
        free(strings);
        free(pool);
    }
}

/* A LONG total past 2^53 (9,000,000 elements of 2^31 - 1, then 2^30 + 1 over and over) is
 * still rounded to SINGLE once per addition: the exact sum, an integer, rounded once. A sum
 * rounded to a double first would land on the halfway point between two SINGLEs and round
 * to even. */
static void longSumPastDouble(SAFEARRAY** variable) {
    enum { kBig = 9000000, kSmall = 1000 };
    SAFEARRAYBOUND bound = {kBig + kSmall, 1};
    *variable = SafeArrayCreate(VT_I4, 1, &bound);
    LONG* v = (*variable)->pvData;
    float expected = 0, throughDouble = 0;
    for (ULONG i = 0; i < kBig + kSmall; ++i) {
        v[i] = i < kBig ? 2147483647 : (1 << 30) + 1;
        volatile float once = (float)((int64_t)expected + v[i]);
        volatile double inDouble = (double)throughDouble + v[i];
        volatile float twice = (float)inDouble;
        expected = once;
        throughDouble = twice;
    }
    CHECK(expected != throughDouble, "the case does not tell the two roundings apart");
    DWORD error;
    const float sum = sumWith("SUMLONG", variable, &error);
    CHECK(sum == expected && error == 0, "SUMLONG past 2^53: %.9g, not %.9g", sum, expected);
    SafeArrayDestroy(*variable);
}

/* ---- Arrays LISTLIB cannot use: every export leaves them as they are, a sum is +0, and the
 * last error says why. */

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
 * and their bytes) are what they were and that the last error is the one expected. */
static void callUnchanged(const char* what, size_t e, SAFEARRAY** reference, SAFEARRAY* array,
                          DWORD expected) {
    size_t count = 0, bytes = 0, textBytes = 0;
    char *before = NULL, *texts = NULL;
    if (array) {
        count = array->rgsabound[0].cElements * (SafeArrayGetDim(array) == 2 ? 2 : 1);
        bytes = count * array->cbElements;
        before = malloc(bytes);
        memcpy(before, array->pvData, bytes);
        for (size_t i = 0; (array->fFeatures & FADF_BSTR) && i < count; ++i)
            textBytes += SysStringByteLen(((BSTR*)array->pvData)[i]);
        texts = malloc(textBytes + 1);
        for (size_t i = 0, at = 0; textBytes && i < count; ++i) {
            BSTR text = ((BSTR*)array->pvData)[i];
            memcpy(texts + at, text, SysStringByteLen(text));
            at += SysStringByteLen(text);
        }
    }
    DWORD error;
    if (kExports[e][1] == 'U') {
        float sum = sumWith(kExports[e], reference, &error);
        CHECK(sum == 0.0f && !signbit(sum), "%s: %s answers %g", what, kExports[e], sum);
    } else {
        error = sortWith(kExports[e], reference);
    }
    CHECK(error == expected, "%s: %s leaves last error %lu, not %lu", what, kExports[e], error,
          expected);
    if (!array) return;
    CHECK(memcmp(before, array->pvData, bytes) == 0, "%s: %s changed the array", what, kExports[e]);
    for (size_t i = 0, at = 0; textBytes && i < count; ++i) {
        BSTR text = ((BSTR*)array->pvData)[i];
        CHECK(memcmp(texts + at, text, SysStringByteLen(text)) == 0, "%s: %s changed a string",
              what, kExports[e]);
        at += SysStringByteLen(text);
    }
    free(before);
    free(texts);
}

/* Strings of code page 932, in a process whose ANSI code page it is: text it reads sorts in
 * Visual Basic's order, double-byte characters whose trail byte is 5Ch ("\") included; an
 * array holding a string it cannot read (a byte it leaves undefined, a lead byte cut off at
 * the end, a trail byte it cannot follow), as MultiByteToWideChar finds in the same process,
 * is left as it was, last error 1113. */
static void codePage932Strings(SAFEARRAY** variable) {
    CHECK(GetACP() == 932, "the ANSI code page is %u, not 932", GetACP());
    if (GetACP() != 932) return;
    static const struct Bytes readable[] = {
        B("\x93\xFA\x96\x7B"),         /* 日本 */
        B("\x83\x5C\x83\x74\x83\x67"), /* ソフト */
        B("\x95\x5C\x8E\xA6"),         /* 表示 */
        B("\x82\xA0"),                 /* あ */
        B("\xB1\xB2"),                 /* ｱｲ, half-width */
        B("\x81\x40"),                 /* the ideographic space */
        B("z"),
        B("\x80"),
        B("Z\x83\x5C"),
    };
    sortsInVbOrder(variable, 0, sizeof readable / sizeof *readable, readable,
                   "code page 932 strings");
    static const struct {
        const char* what;
        struct Bytes unreadable;
    } rows[] = {
        {"a lead byte alone", B("\x82")},
        {"a lead byte cut off after a character", B("\x93\xFA\x96")},
        {"FFh", B("\xFF")},
        {"A0h twice", B("\xA0\xA0")},
        {"a trail byte that cannot follow its lead byte", B("\x81\x7F")},
        {"a lead byte before a blank", B("\x82 a")},
    };
    for (size_t r = 0; r < sizeof rows / sizeof *rows; ++r) {
        const struct Bytes* bad = &rows[r].unreadable;
        WCHAR units[8];
        SetLastError(0);
        CHECK(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bad->text, (int)bad->length, units,
                                  8) == 0 &&
                  GetLastError() == ERROR_NO_UNICODE_TRANSLATION,
              "%s: Windows reads it in code page 932", rows[r].what);
        /* Among strings it reads, first, last and alone. */
        const struct Bytes arrays[][3] = {
            {*bad, B("b"), B("a")}, {B("\x82\xA0"), B("b"), *bad}, {*bad}};
        const ULONG counts[] = {3, 3, 1};
        for (size_t a = 0; a < 3; ++a) {
            *variable = stringArray(1, counts[a], arrays[a]);
            callUnchanged(rows[r].what, 0, variable, *variable, ERROR_NO_UNICODE_TRANSLATION);
            SafeArrayDestroy(*variable);
        }
    }
}

static void refusals(SAFEARRAY** variable) {
    static const VARTYPE types[] = {VT_I2, VT_I4, VT_R4, VT_CY, VT_BSTR};
    for (size_t e = 0; e < EXPORTS; ++e) {
        callUnchanged("a null reference", e, NULL, NULL, ERROR_INVALID_PARAMETER);
        /* An array never dimensioned, or erased, has no elements: nothing to do. */
        *variable = NULL;
        callUnchanged("an unallocated array", e, variable, NULL, ERROR_SUCCESS);
    }
    for (size_t t = 0; t < sizeof types / sizeof *types; ++t) {
        *variable = filledArray(types[t], 2, 0, 3);
        for (size_t e = 0; e < EXPORTS; ++e)
            callUnchanged("two dimensions", e, variable, *variable, ERROR_INVALID_PARAMETER);
        SafeArrayDestroy(*variable);
        /* Elements of another type than the export's: another size, strings taken for numbers
         * and numbers for strings, or LONG and SINGLE, which share a size. */
        *variable = filledArray(types[t], 1, 0, 3);
        char what[64];
        snprintf(what, sizeof what, "elements of type %u", (unsigned)types[t]);
        for (size_t e = 0; e < EXPORTS; ++e)
            if (kExportTypes[e] != types[t])
                callUnchanged(what, e, variable, *variable, ERROR_INVALID_PARAMETER);
        SafeArrayDestroy(*variable);
    }
    /* A descriptor without a type whose element size is not the export's: every size of
     * another type, and sizes of none. Without FADF_BSTR it holds no strings at any size. */
    static const ULONG sizes[] = {1, 2, 3, 4, 8, 16};
    for (size_t s = 0; s < sizeof sizes / sizeof *sizes; ++s) {
        *variable = untypedArray(sizes[s], 0, 3);
        char what[64];
        snprintf(what, sizeof what, "untyped elements of %lu bytes", sizes[s]);
        for (size_t e = 0; e < EXPORTS; ++e)
            if (kExportTypes[e] == VT_BSTR || sizeOf(kExportTypes[e]) != sizes[s])
                callUnchanged(what, e, variable, *variable, ERROR_INVALID_PARAMETER);
        SafeArrayDestroy(*variable);
    }

    /* A string longer than a library string holds. */
    static char big[32751];
    memset(big, 'q', sizeof big);
    const struct Bytes tooLong[] = {{"b", 1}, {big, sizeof big}, {"a", 1}};
    *variable = stringArray(-100000, 3, tooLong);
    callUnchanged("a string of 32751 bytes", 0, variable, *variable, ERROR_BUFFER_OVERFLOW);
    SafeArrayDestroy(*variable);

#ifndef _WIN64
    /* A working block larger than a 32-bit process can address: the descriptor names elements
     * that are never touched. Currency elements off their 8-byte alignment are copied out, into
     * a block of twice their size; a string sort takes its records first. */
    static const struct {
        const char* export;
        VARTYPE type;
        ULONG count;
    } huge[] = {{"SORTCURRENCY", VT_CY, 1ul << 29}, {"SORTSTRING", VT_BSTR, 1ul << 28}};
    static char untouched[16];
    for (size_t h = 0; h < sizeof huge / sizeof *huge; ++h) {
        SAFEARRAY* array = NULL;
        CHECK(SUCCEEDED(SafeArrayAllocDescriptorEx(huge[h].type, 1, &array)), "descriptor");
        array->rgsabound[0].cElements = huge[h].count;
        if (huge[h].type == VT_BSTR) array->fFeatures |= FADF_BSTR;
        array->pvData = untouched + (huge[h].type == VT_CY);
        *variable = array;
        const DWORD error = sortWith(huge[h].export, variable);
        CHECK(error == ERROR_NOT_ENOUGH_MEMORY, "%s of %lu elements: last error %lu, not 8",
              huge[h].export, huge[h].count, error);
        array->pvData = NULL;
        SafeArrayDestroyDescriptor(array);
    }
#endif
}

/* ---- The thread's services: a published table serves until VbUseSafeArrays; a thread that
 * did nothing reaches Visual Basic's arrays. */

static uint32_t noElements(uintptr_t array, int16_t dimension) {
    (void)array, (void)dimension;
    return 1; /* first 1, last 0 */
}
static void* noAddress(uintptr_t array, int16_t count, const int16_t* indices) {
    (void)array, (void)count, (void)indices;
    return NULL;
}

static int longsAscend(const SAFEARRAY* array) {
    const LONG* v = array->pvData;
    for (ULONG i = 1; i < array->rgsabound[0].cElements; ++i)
        if (v[i - 1] > v[i]) return 0;
    return 1;
}

static DWORD WINAPI sortOnAThreadOfItsOwn(void* variable) {
    return sortWith("SORTLONG", variable) == 0 && longsAscend(*(SAFEARRAY**)variable);
}

static void threadServices(SAFEARRAY** variable) {
    static const double values[] = {3, 2, 1};
    /* Five pointers, as vbhost.h lays out VbHostServices. */
    static const void* table[5] = {(void*)noElements, (void*)noAddress, NULL, NULL, NULL};
    SetServicesProc publish = (SetServicesProc)(void*)declared("VbSetHostServices");
    UseProc useSafeArrays = (UseProc)(void*)declared("VbUseSafeArrays");

    *variable = numericArray(VT_I4, 0, 3, values);
    publish((INT_PTR)table);
    DWORD error = sortWith("SORTLONG", variable);
    CHECK(!longsAscend(*variable) && error == 0, "a published table serves the thread: error %lu",
          error);
    useSafeArrays();
    error = sortWith("SORTLONG", variable);
    CHECK(longsAscend(*variable) && error == 0, "VbUseSafeArrays returns to Visual Basic's arrays");
    SafeArrayDestroy(*variable);

    *variable = numericArray(VT_I4, 0, 3, values);
    HANDLE thread = CreateThread(NULL, 0, sortOnAThreadOfItsOwn, variable, 0, NULL);
    DWORD sorted = 0;
    CHECK(thread && WaitForSingleObject(thread, 60000) == WAIT_OBJECT_0 &&
              GetExitCodeThread(thread, &sorted) && sorted == 1,
          "a new thread sorts Visual Basic's array");
    if (thread) CloseHandle(thread);
    SafeArrayDestroy(*variable);
}

/* ---- The README's macro: the names of a column, 1 To n, sorted in place. */

static void sortColumn(SAFEARRAY** variable) {
    enum { kRows = 100000 };
    static char names[kRows][8];
    static struct Bytes words[kRows];
    for (ULONG i = 0; i < kRows; ++i) {
        const int length = 3 + (int)(nextRandom() % 5);
        for (int k = 0; k < length; ++k) names[i][k] = (char)("AaBbcDe\xE9\xC9"[nextRandom() % 9]);
        words[i].text = names[i];
        words[i].length = (UINT)length;
    }
    sortsInVbOrder(variable, 1, kRows, words, "the README's column of 100000 names");
}

/* ---- A VDM.DLL that cannot serve beside a library: it refuses to load, in a child process
 * so that a crash shows as the child's status; with the right one on PATH it loads and makes
 * its first call through that one. */

/* The libraries that call the platform. */
static const char* const kLibraries[] = {"LISTLIB.DLL", "DRIVELIB.DLL", "MEMIOLIB.DLL"};

static int firstCall(HMODULE dll, const char* library) {
    if (strcmp(library, "LISTLIB.DLL") == 0) {
        static const double values[] = {1, 2, 3};
        SAFEARRAY** variable = arrayVariable();
        *variable = numericArray(VT_I4, 0, 3, values);
        const float sum = ((SumProc)(void*)GetProcAddress(dll, "SUMLONG"))(variable);
        SafeArrayDestroy(*variable);
        return sum == 6.0f;
    }
    if (strcmp(library, "DRIVELIB.DLL") == 0)
        return ((SHORT(WINAPI*)(void))(void*)GetProcAddress(dll, "DOSVERSION"))() == 622;
    return ((SHORT(WINAPI*)(SHORT, SHORT))(void*)GetProcAddress(dll, "PEEK"))(
               (SHORT)0xF000, (SHORT)0xFFFE) == 0xFC;
}

/* 0: loaded and answered; 3: refused with ERROR_DLL_INIT_FAILED or ERROR_BAD_EXE_FORMAT; 4:
 * the DLL to load after it could not be loaded. */
static int loadChild(const char* path, const char* later) {
    HMODULE dll = LoadLibraryA(path);
    if (!dll) {
        const DWORD error = GetLastError();
        printf("%s refused: error %lu\n", path, error);
        return error == ERROR_DLL_INIT_FAILED || error == ERROR_BAD_EXE_FORMAT ? 3 : 1;
    }
    HMODULE laterDll = later ? LoadLibraryA(later) : NULL;
    if (later && !laterDll) return 4;
    /* The DOS version of a platform loaded later, which DRIVELIB's calls must not see. */
    FARPROC setVersion = laterDll ? GetProcAddress(laterDll, "VdmSetDosVersion") : NULL;
    if (setVersion) ((void(WINAPI*)(unsigned, unsigned))(void*)setVersion)(5, 0);
    const char* name = strrchr(path, '\\');
    return firstCall(dll, name ? name + 1 : path) ? 0 : 2;
}

/* The child's status: it loads dll, then later unless null, with path as its PATH. */
static DWORD runChild(const char* dll, const char* later, const char* path) {
    char self[MAX_PATH], command[4 * MAX_PATH], saved[32767];
    GetModuleFileNameA(NULL, self, MAX_PATH);
    snprintf(command, sizeof command, "\"%s\" --load \"%s\" \"%s\"", self, dll, later ? later : "");
    GetEnvironmentVariableA("PATH", saved, sizeof saved);
    SetEnvironmentVariableA("PATH", path);
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child;
    DWORD status = 0xFFFFFFFF;
    if (CreateProcessA(NULL, command, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &child)) {
        if (WaitForSingleObject(child.hProcess, 120000) == WAIT_OBJECT_0)
            GetExitCodeProcess(child.hProcess, &status);
        CloseHandle(child.hProcess);
        CloseHandle(child.hThread);
    }
    SetEnvironmentVariableA("PATH", saved);
    return status;
}

/* A copy of VDM.DLL changed by change(bytes, size), which answers the size to keep (0 when it
 * cannot make its change); false when it could not be written. */
typedef DWORD (*Change)(unsigned char* bytes, DWORD size);
static int writeChanged(const char* from, const char* to, Change change) {
    HANDLE in = CreateFileA(from, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (in == INVALID_HANDLE_VALUE) return 0;
    DWORD size = GetFileSize(in, NULL), read = 0, written = 0;
    unsigned char* bytes = malloc(size);
    int ok = ReadFile(in, bytes, size, &read, NULL) && read == size && (size = change(bytes, size));
    CloseHandle(in);
    HANDLE out =
        ok ? CreateFileA(to, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL) : INVALID_HANDLE_VALUE;
    ok = out != INVALID_HANDLE_VALUE && WriteFile(out, bytes, size, &written, NULL) &&
         written == size;
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    free(bytes);
    return ok;
}

/* The NT headers of the built VDM.DLL, which the build wrote well formed. */
static IMAGE_NT_HEADERS* ntHeaders(unsigned char* bytes, DWORD size) {
    const LONG header = size > 0x40 ? *(const LONG*)(bytes + 0x3C) : -1;
    if (header < 0 || (DWORD)header + sizeof(IMAGE_NT_HEADERS) > size) return NULL;
    return (IMAGE_NT_HEADERS*)(bytes + header);
}

/* The other width's machine in the PE header. */
static DWORD otherWidth(unsigned char* bytes, DWORD size) {
    IMAGE_NT_HEADERS* nt = ntHeaders(bytes, size);
    if (!nt) return 0;
    WORD* machine = &nt->FileHeader.Machine;
    *machine =
        *machine == IMAGE_FILE_MACHINE_AMD64 ? IMAGE_FILE_MACHINE_I386 : IMAGE_FILE_MACHINE_AMD64;
    return size;
}

/* Every NUL-terminated copy of name given its last letter: at most one letter changes, so
 * that names in a sorted table keep their order. */
static DWORD renamed(unsigned char* bytes, DWORD size, const char* name, char last) {
    const size_t length = strlen(name) + 1;
    int found = 0;
    for (DWORD i = 0; i + length <= size; ++i)
        if (memcmp(bytes + i, name, length) == 0) bytes[i + length - 2] = last, found = 1;
    return found ? size : 0;
}

/* An older VDM.DLL: no VbSafeArrayBlock, which LISTLIB calls and the other libraries do not. */
static DWORD withoutSafeArrayBlock(unsigned char* bytes, DWORD size) {
    return renamed(bytes, size, "VbSafeArrayBlock", 'l');
}

/* A VDM.DLL that imports a DLL no system has, whose headers and names are whole. */
static DWORD importingMissingDll(unsigned char* bytes, DWORD size) {
    return renamed(bytes, size, "OLEAUT32.dll", 'x');
}

/* The first half of the file, as an interrupted copy leaves it. */
static DWORD cutInHalf(unsigned char* bytes, DWORD size) {
    (void)bytes;
    return size / 2;
}

/* An export directory whose name count, times the 4 bytes of each entry of its table of
 * names, wraps in 32 bits to the true table's size. */
static DWORD wrappingNameCount(unsigned char* bytes, DWORD size) {
    IMAGE_NT_HEADERS* nt = ntHeaders(bytes, size);
    if (!nt) return 0;
    const DWORD rva = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress;
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        const DWORD into = rva - section->VirtualAddress;
        if (rva < section->VirtualAddress || into >= section->SizeOfRawData) continue;
        IMAGE_EXPORT_DIRECTORY* directory =
            (IMAGE_EXPORT_DIRECTORY*)(bytes + section->PointerToRawData + into);
        directory->NumberOfNames += 0x40000000;
        return size;
    }
    return 0;
}

/* Each library beside a VDM.DLL that cannot serve it, in a child process so that a crash shows
 * as the child's status: of the other width, cut, with a name table that would lead a reader
 * outside the file, or importing a DLL that is missing, it refuses to load (1114, not a
 * crash or an exception at its first call), as LISTLIB does beside one without a function it
 * imports; with a VDM.DLL of its own on PATH (or beside the program) it loads and makes its
 * first call through that one. */
static void platformsThatCannotServe(const char* work) {
    static const struct {
        const char* what;
        Change change;
        DWORD listlib, others; /* the child's status with no other VDM.DLL */
    } platforms[] = {{"of the other width", otherWidth, 3, 3},
                     {"without VbSafeArrayBlock", withoutSafeArrayBlock, 3, 0},
                     {"importing a missing DLL", importingMissingDll, 3, 3},
                     {"cut in half", cutInHalf, 3, 3},
                     {"with a wrapping name count", wrappingNameCount, 3, 3}};
    char system[MAX_PATH], right[MAX_PATH], platform[MAX_PATH];
    GetEnvironmentVariableA("PATH", system, sizeof system);
    joinPath(right, work, "right");
    CreateDirectoryA(right, NULL);
    CHECK(copyInto(libraries, right, "VDM.DLL"), "VDM.DLL into %s", right);
    joinPath(platform, libraries, "VDM.DLL");
    /* A VDM.DLL beside the program, as in a package, is the next a library looks at. */
    char program[MAX_PATH], besideProgram[MAX_PATH];
    programFolder(program);
    joinPath(besideProgram, program, "VDM.DLL");
    const int served = GetFileAttributesA(besideProgram) != INVALID_FILE_ATTRIBUTES;
    for (size_t p = 0; p < sizeof platforms / sizeof *platforms; ++p) {
        for (size_t l = 0; l < 3; ++l) {
            char folder[MAX_PATH], name[64], dll[MAX_PATH], changed[MAX_PATH], path[2 * MAX_PATH];
            snprintf(name, sizeof name, "platform-%zu-%s", p, kLibraries[l]);
            joinPath(folder, work, name);
            CreateDirectoryA(folder, NULL);
            joinPath(changed, folder, "VDM.DLL");
            CHECK(copyInto(libraries, folder, kLibraries[l]) &&
                      writeChanged(platform, changed, platforms[p].change),
                  "%s with a VDM.DLL %s", folder, platforms[p].what);
            joinPath(dll, folder, kLibraries[l]);
            const DWORD alone = served ? 0 : l == 0 ? platforms[p].listlib : platforms[p].others;
            DWORD status = runChild(dll, NULL, system);
            CHECK(status == alone, "%s beside a VDM.DLL %s: child status %lX, not %lu",
                  kLibraries[l], platforms[p].what, status, alone);
            snprintf(path, sizeof path, "%s;%s", right, system);
            status = runChild(dll, NULL, path);
            CHECK(status == 0, "%s beside a VDM.DLL %s, its own on PATH: child status %lX",
                  kLibraries[l], platforms[p].what, status);
        }
    }
}

/* Each library loaded beside its VDM.DLL, then an older VDM.DLL from another folder, as
 * another part of the process may load one, before the library's first call: that call
 * reaches the VDM.DLL the library chose as it loaded, and raises no exception. */
static void olderPlatformLoadedLater(const char* work) {
    char system[MAX_PATH], older[MAX_PATH], platform[MAX_PATH], olderPlatform[MAX_PATH];
    GetEnvironmentVariableA("PATH", system, sizeof system);
    joinPath(older, work, "older");
    CreateDirectoryA(older, NULL);
    joinPath(platform, libraries, "VDM.DLL");
    joinPath(olderPlatform, older, "VDM.DLL");
    CHECK(writeChanged(platform, olderPlatform, withoutSafeArrayBlock), "%s", olderPlatform);
    for (size_t l = 0; l < 3; ++l) {
        char dll[MAX_PATH];
        joinPath(dll, libraries, kLibraries[l]);
        const DWORD status = runChild(dll, olderPlatform, system);
        CHECK(status == 0, "%s, then an older VDM.DLL, then its first call: child status %lX",
              kLibraries[l], status);
    }
}

int main(int argc, char** argv) {
    if (argc == 4 && strcmp(argv[1], "--load") == 0)
        return loadChild(argv[2], argv[3][0] ? argv[3] : NULL);
    const int codePage932 = argc == 5 && strcmp(argv[1], "--code-page-932") == 0;
    argc -= codePage932;
    argv += codePage932;
    if (argc != 4 && argc != 1) {
        printf("usage: safe_array_caller [--code-page-932] [DECLARATIONS_DIR DLL_DIR WORK_DIR]\n");
        return 2;
    }
    char declarationsDir[MAX_PATH], built[MAX_PATH], work[MAX_PATH], current[MAX_PATH];
    if (argc == 4) {
        GetFullPathNameA(argv[1], MAX_PATH, declarationsDir, NULL);
        GetFullPathNameA(argv[2], MAX_PATH, built, NULL);
        GetFullPathNameA(argv[3], MAX_PATH, work, NULL);
    } else {
        /* Beside the DLLs and declarations of an unpacked package, as a program's .exe. */
        programFolder(built);
        strcpy(declarationsDir, built);
        GetFullPathNameA("safe_array_work", MAX_PATH, work, NULL);
    }
    CreateDirectoryA(work, NULL);
    joinPath(libraries, work, "vblibs");
    joinPath(current, work, "current");
    CreateDirectoryA(libraries, NULL);
    CreateDirectoryA(current, NULL);
    static const char* const files[] = {"LISTLIB.DLL", "DRIVELIB.DLL", "MEMIOLIB.DLL", "VDM.DLL"};
    for (size_t f = 0; f < sizeof files / sizeof *files; ++f)
        if (!copyInto(built, libraries, files[f])) {
            printf("FAILED: %s into %s\n", files[f], libraries);
            return 1;
        }
    SetCurrentDirectoryA(current);
    if (!importDeclarations(declarationsDir, "listlib_vba7.bas") ||
        !importDeclarations(declarationsDir, "vdm_vba7.bas"))
        return 1;
    SAFEARRAY** variable = arrayVariable();
    if (!variable) {
        printf("FAILED: no place for the array variable\n");
        return 1;
    }
    printf("array variable at %p\n", (void*)variable);
    if (codePage932) {
        codePage932Strings(variable);
        printf(failures ? "%d checks failed\n" : "all checks hold\n", failures);
        return failures != 0;
    }
    numericSorts(variable);
    descriptorWithoutType(variable);
    sums(variable);
    stringSorts(variable);
    wideArrays(variable);
    sortsInTheirBlock(variable);
    longSumPastDouble(variable);
    refusals(variable);
    threadServices(variable);
    sortColumn(variable);
    platformsThatCannotServe(work);
    olderPlatformLoadedLater(work);
    printf(failures ? "%d checks failed\n" : "all checks hold\n", failures);
    return failures != 0;
}
