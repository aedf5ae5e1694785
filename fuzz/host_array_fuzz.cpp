// LISTLIB: host arrays of any bounds, element values and string bytes (0 to 65535 bytes,
// null strings), the reference host's fault switches, through all eight exports. A sum never
// changes the array and equals the sum in index order rounded to SINGLE after each addition;
// a sort leaves exactly what the services let it leave, whatever a resize answers: the
// sorted elements, the array unchanged where a string is too long or an element has no
// address on the way out, an element skipped where it has no address, no text or no resize
// on the way back.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "listlib.h"
#include "reference_host.h"

namespace {

using vbhost::FaultSwitches;
using vbhost::ReferenceHost;
using HostString = std::optional<std::string>;

constexpr size_t kLibraryStringMax = 32750;

// SINGLE order as sort keys: zeros and subnormals all equal, otherwise numeric order.
int64_t singleKey(uint32_t bits) {
    if ((bits & 0x7F800000) == 0) return 0;
    const int64_t magnitude = bits & 0x7FFFFFFF;
    return bits & 0x80000000 ? -magnitude : magnitude;
}
bool isNaN(uint32_t bits) {
    return (bits & 0x7F800000) == 0x7F800000 && (bits & 0x007FFFFF) != 0;
}

// Whether a sort can end in one arrangement only, so that the result is known exactly.
bool oneArrangement(const std::vector<uint32_t>& singles) {
    std::optional<uint32_t> zero;
    for (uint32_t x : singles) {
        if (isNaN(x)) return false;
        if (singleKey(x) != 0) continue;
        if (zero && *zero != x) return false;
        zero = x;
    }
    return true;
}

// What a call may see of the fault switches: the element without an address (as a position)
// from which of its requests on (1 the sort's way out, 2 its way back).
// With no services published on the thread an export touches nothing.
struct Faults {
    FaultSwitches switches;
    std::optional<size_t> nullPosition;
    bool noServices = false;
    bool nullOut() const {
        return noServices || (nullPosition && switches.nullElementFromRequest <= 1);
    }
    bool nullBack() const { return nullPosition && switches.nullElementFromRequest <= 2; }
};

struct Array {
    ReferenceHost& host;
    VbArrayRef ref;
    VbElementType type;
    int16_t first;
    size_t size;

    int16_t index(size_t position) const { return int16_t(first + int32_t(position)); }
    template <class T>
    std::vector<T> values() const {
        std::vector<T> v(size);
        for (size_t i = 0; i < size; ++i) v[i] = host.get<T>(ref, index(i));
        return v;
    }
    std::vector<HostString> strings() const {
        std::vector<HostString> v(size);
        for (size_t i = 0; i < size; ++i) v[i] = host.getString(ref, index(i));
        return v;
    }
};

template <class T>
std::vector<T> expectedNumericSort(const std::vector<T>& in, const Faults& f, bool* exact) {
    *exact = true;
    if (f.nullOut()) return in;
    std::vector<T> sorted = in;
    if constexpr (std::is_same_v<T, uint32_t>) {
        *exact = oneArrangement(in);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](uint32_t a, uint32_t b) { return singleKey(a) < singleKey(b); });
    } else {
        std::sort(sorted.begin(), sorted.end());
    }
    if (f.nullBack()) sorted[*f.nullPosition] = in[*f.nullPosition];
    return sorted;
}

// out holds in's multiset; when the way back skipped an element, out less that element holds
// in's multiset less the one element the sort had put there.
template <class T>
bool noInventedElement(std::vector<T> in, std::vector<T> out, const Faults& f) {
    const bool skipped = f.nullBack() && !f.nullOut();
    if (skipped) out.erase(out.begin() + ptrdiff_t(*f.nullPosition));
    std::sort(in.begin(), in.end());
    std::sort(out.begin(), out.end());
    return skipped ? std::includes(in.begin(), in.end(), out.begin(), out.end()) : in == out;
}

template <class T, class Stored = T>
void checkSort(const Array& a, void(VB_CALL* sort)(VbArrayRef), const Faults& f, const char* name) {
    const auto in = a.values<T>();
    sort(a.ref);
    std::vector<Stored> before(in.size()), after(in.size());
    const auto out = a.values<T>();
    for (size_t i = 0; i < in.size(); ++i) {
        before[i] = std::bit_cast<Stored>(in[i]);
        after[i] = std::bit_cast<Stored>(out[i]);
    }
    bool exact = true;
    const auto expected = expectedNumericSort(before, f, &exact);
    if (exact) {
        require(after == expected, std::string(name) + ": not the sorted elements");
    } else {
        require(noInventedElement(before, after, f), std::string(name) + ": element lost");
    }
}

template <class T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

template <class T>
void checkSum(const Array& a, float(VB_CALL* sum)(VbArrayRef), const Faults& f, const char* name) {
    const auto in = a.values<T>();
    const float got = sum(a.ref);
    require(sameBits(a.values<T>(), in), std::string(name) + " changed the array");
    // Each addition in the extended format, rounded to SINGLE.
    float total = 0.0f;
    for (size_t i = 0; i < in.size() && !f.noServices; ++i)
        if (!(f.nullOut() && i == *f.nullPosition))
            total = float(static_cast<long double>(total) + static_cast<long double>(in[i]));
    const bool same = std::isnan(total) ? std::isnan(got) : sameBits<float>({total}, {got});
    require(same, std::string(name) + " = " + std::to_string(got) + ", expected " +
                      std::to_string(total));
}

template <class R>
struct Export {
    R(VB_CALL* fn)(VbArrayRef);
    const char* name;
};

// The type's sum when asked for and it has one, else its sort.
template <class T, class Stored = T>
void checkCall(const Array& a, const Faults& f, bool sum, Export<void> sort, Export<float> total) {
    if (sum && total.fn) {
        checkSum<T>(a, total.fn, f, total.name);
    } else {
        checkSort<T, Stored>(a, sort.fn, f, sort.name);
    }
}

std::vector<HostString> expectedStringSort(std::vector<HostString> in, const Faults& f) {
    const FaultSwitches& s = f.switches;
    if (f.nullOut()) return in;
    std::vector<std::string> loaded;
    for (const HostString& e : in) {
        loaded.push_back(s.nullText || !e ? std::string() : *e);
        if (loaded.back().size() > kLibraryStringMax) return in;
    }
    std::sort(loaded.begin(), loaded.end());
    for (size_t i = 0; i < in.size(); ++i) {
        if (f.nullBack() && i == *f.nullPosition) continue;
        HostString& slot = in[i];
        const size_t n = loaded[i].size();
        if (!s.resizeKeepsLength) {
            if (!slot) slot.emplace();
            slot->resize(n, '\0');
        }
        if ((slot ? slot->size() : 0) != n || n == 0) continue;
        if (!s.nullText && !s.nullWriteText && slot) slot = loaded[i];
    }
    return in;
}

HostString hostString(FuzzedDataProvider& in, unsigned& longOnes) {
    switch (in.ConsumeIntegralInRange(0, 7)) {
        case 0:
            return std::nullopt;
        case 1: {
            // Around the most a library string holds, up to the most a host string holds;
            // a few per array, since each costs up to 64 KB.
            if (longOnes == 3) return std::string();
            ++longOnes;
            static constexpr size_t kLengths[] = {32749, 32750, 32751, 65535};
            const size_t n = in.ConsumeBool() ? kLengths[in.ConsumeIntegralInRange(0, 3)]
                                              : in.ConsumeIntegral<uint16_t>();
            return std::string(n, char(in.ConsumeIntegral<uint8_t>()));
        }
        case 2:
            // Longer than a host string's own inline storage, as a run of one byte.
            return std::string(in.ConsumeIntegralInRange(0, 300),
                               char(in.ConsumeIntegral<uint8_t>()));
        default:
            return in.ConsumeRandomLengthString(64);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    ReferenceHost host;
    host.publish();

    // Any first index; mostly a short span, sometimes any last index (up to 65536 elements,
    // or none when last < first).
    constexpr VbElementType kTypes[] = {VB_ELEMENT_INTEGER, VB_ELEMENT_LONG, VB_ELEMENT_SINGLE,
                                        VB_ELEMENT_CURRENCY, VB_ELEMENT_STRING};
    const VbElementType type = kTypes[in.ConsumeIntegralInRange(0, 4)];
    int16_t first = in.ConsumeIntegral<int16_t>();
    int32_t last = in.ConsumeIntegralInRange(0, 63) == 0
                       ? in.ConsumeIntegral<int16_t>()
                       : std::min<int32_t>(INT16_MAX, first + in.ConsumeIntegralInRange(-1, 40));
    const VbArrayRef ref = host.createArray(type, first, int16_t(last));
    const Array a{host, ref, type, first, size_t(std::max(0, last - first + 1))};
    unsigned longOnes = 0;
    for (size_t i = 0; i < a.size && in.remaining_bytes() > 8; ++i) {
        const int16_t k = a.index(i);
        switch (type) {
            case VB_ELEMENT_INTEGER:
                host.set(ref, k, in.ConsumeIntegral<int16_t>());
                break;
            case VB_ELEMENT_LONG:
                host.set(ref, k, in.ConsumeIntegral<int32_t>());
                break;
            case VB_ELEMENT_SINGLE:
                host.set(ref, k, std::bit_cast<float>(in.ConsumeIntegral<uint32_t>()));
                break;
            case VB_ELEMENT_CURRENCY:
                host.set(ref, k, in.ConsumeIntegral<int64_t>());
                break;
            case VB_ELEMENT_STRING:
                host.setString(ref, k, hostString(in, longOnes));
                break;
        }
    }

    // A few calls on the same array, each with its own fault switches.
    for (int call = 0; call < 3 && in.remaining_bytes() > 0; ++call) {
        Faults f;
        const auto switches = in.ConsumeIntegral<uint8_t>();
        f.switches.nullText = switches & 1;
        f.switches.nullWriteText = switches & 2;
        f.switches.resizeKeepsLength = switches & 4;
        if (switches & 32) {
            // A resize answer of the host's choosing: a constant, or one more than asked.
            const auto answer = in.ConsumeIntegral<uint16_t>();
            f.switches.resizeAnswer = [answer](uint16_t asked, uint16_t) {
                return answer == 0xFFFF ? uint16_t(asked + 1) : answer;
            };
        }
        if (switches & 8) {
            const auto index = in.ConsumeIntegral<int16_t>();
            f.switches.nullElementIndex = index;
            f.switches.nullElementFromRequest = in.ConsumeIntegralInRange(0, 3);
            if (index >= first && index <= last) f.nullPosition = size_t(index - first);
        }
        host.faults() = f.switches;
        const bool sum = in.ConsumeBool();
        if (switches & 16) {
            // No services on this thread: nothing is touched, a sum is +0.0.
            host.unpublish();
            f = Faults{};
            f.noServices = true;
        }
        switch (type) {
            case VB_ELEMENT_INTEGER:
                checkCall<int16_t>(a, f, sum, {SORTINTEGER, "SORTINTEGER"},
                                   {SUMINTEGER, "SUMINTEGER"});
                break;
            case VB_ELEMENT_LONG:
                checkCall<int32_t>(a, f, sum, {SORTLONG, "SORTLONG"}, {SUMLONG, "SUMLONG"});
                break;
            case VB_ELEMENT_SINGLE:
                checkCall<float, uint32_t>(a, f, sum, {SORTSINGLE, "SORTSINGLE"},
                                           {SUMSINGLE, "SUMSINGLE"});
                break;
            case VB_ELEMENT_CURRENCY:
                checkCall<int64_t>(a, f, sum, {SORTCURRENCY, "SORTCURRENCY"}, {nullptr, nullptr});
                break;
            case VB_ELEMENT_STRING: {
                const auto before = a.strings();
                SORTSTRING(ref);
                require(a.strings() == expectedStringSort(before, f), "SORTSTRING");
                break;
            }
        }
        host.publish();
    }
    return 0;
}
