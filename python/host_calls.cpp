/*
 * Runs sort and sum exports over plain C buffers by copying the data into an array of a temporary
 * ReferenceHost, calling the export on it and, for sorts, copying the result back. Numbers travel
 * as raw bytes, strings one element at a time. Integer data too long for one host array is sorted
 * in runs and merged here, while sums and strings past that limit are refused. vb::guarded turns
 * an exception into the failure value, 0 or NaN.
 */
#include "host_calls.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "reference_host.h"
#include "vbguard.h"

namespace {

// A host array of count elements, indexed from -32768 so that the limit fits the bounds.
VbArrayRef createArray(vbhost::ReferenceHost& host, VbElementType type, size_t count) {
    // Empty needs its own bounds: the formula below would give an upper bound of -32769, which
    // int16_t cannot hold.
    if (count == 0) return host.createArray(type, 0, -1);
    return host.createArray(type, INT16_MIN, int16_t(INT16_MIN + int32_t(count) - 1));
}

// One call of export on the bytes, through a host published for it, the bytes taken back.
void sortBlock(void (*sort)(VbArrayRef), VbElementType type, std::span<std::byte> bytes) {
    vbhost::ReferenceHost host;
    host.publish();
    const VbArrayRef array = createArray(host, type, bytes.size() / VbNumericElementSize(type));
    // A view of the array's own storage, so the export's changes show in it; it must be read
    // before host goes out of scope. If sort throws, bytes keeps its old content.
    const std::span<std::byte> held = host.elementBytes(array);
    std::copy(bytes.begin(), bytes.end(), held.begin());
    sort(array);
    std::copy(held.begin(), held.end(), bytes.begin());
}

// Runs of the limit, each sorted by the export, merged: the order of a sort of the whole.
template <class T>
void sortInRuns(void (*sort)(VbArrayRef), VbElementType type, T* elements, size_t count) {
    // Work happens on a copy, so an exception midway leaves elements untouched.
    std::vector<T> copy(elements, elements + count);
    for (size_t run = 0; run < count; run += VB_HOST_ARRAY_LIMIT) {
        const size_t length = std::min<size_t>(VB_HOST_ARRAY_LIMIT, count - run);
        sortBlock(sort, type, std::as_writable_bytes(std::span(copy).subspan(run, length)));
        // inplace_merge requires both of its halves to be ascending.
        if (!std::is_sorted(copy.begin() + run, copy.begin() + run + length)) return;
    }
    // With 2.5 limits of elements, the first pass merges runs one and two and skips the half run,
    // which has no partner; the second pass merges it in.
    for (size_t width = VB_HOST_ARRAY_LIMIT; width < count; width *= 2) {
        for (size_t left = 0; left + width < count; left += 2 * width)
            std::inplace_merge(copy.begin() + left, copy.begin() + left + width,
                               copy.begin() + std::min(count, left + 2 * width));
    }
    std::copy(copy.begin(), copy.end(), elements);
}

}  // namespace

int VbHostSortNumbers(void (*sort)(VbArrayRef), VbElementType type, void* elements, size_t count) {
    const size_t size = VbNumericElementSize(type);
    if (size == 0) return 0;
    if (count <= VB_HOST_ARRAY_LIMIT) {
        return vb::guarded(0, [&] {
            sortBlock(sort, type, std::span(static_cast<std::byte*>(elements), count * size));
            return 1;
        });
    }
    return vb::guarded(0, [&] {
        switch (type) {
            case VB_ELEMENT_INTEGER:
                sortInRuns(sort, type, static_cast<int16_t*>(elements), count);
                return 1;
            case VB_ELEMENT_LONG:
                sortInRuns(sort, type, static_cast<int32_t*>(elements), count);
                return 1;
            case VB_ELEMENT_CURRENCY:
                sortInRuns(sort, type, static_cast<int64_t*>(elements), count);
                return 1;
            default:  // Single: NaNs and equal zeros keep places a run cannot know
                return 0;
        }
    });
}

float VbHostSumNumbers(float (*sum)(VbArrayRef), VbElementType type, const void* elements,
                       size_t count) {
    const size_t size = VbNumericElementSize(type);
    // Nothing is split here: a count past the limit yields NaN.
    if (size == 0 || count > VB_HOST_ARRAY_LIMIT) return NAN;
    return vb::guarded(float(NAN), [&] {
        vbhost::ReferenceHost host;
        host.publish();
        const VbArrayRef array = createArray(host, type, count);
        std::copy_n(static_cast<const std::byte*>(elements), count * size,
                    host.elementBytes(array).begin());
        return sum(array);
    });
}

int VbHostSortStrings(void (*sort)(VbArrayRef), size_t count, const char* const* texts,
                      const uint16_t* lengths, char* sorted, uint16_t* sortedLengths) {
    if (count > VB_HOST_ARRAY_LIMIT) return 0;
    return vb::guarded(0, [&] {
        vbhost::ReferenceHost host;
        host.publish();
        const VbArrayRef array = createArray(host, VB_ELEMENT_STRING, count);
        // The space in sorted, taken as the sum of all lengths: 3, 1 and 2 give 6 bytes.
        size_t room = 0;
        for (size_t i = 0; i < count; ++i) {
            const auto index = int16_t(host.first(array) + int32_t(i));
            host.setString(array, index, std::string_view(texts[i], lengths[i]));
            room += lengths[i];
        }
        sort(array);
        // Texts are packed without terminators, so their starts follow from adding up
        // sortedLengths: after lengths 3 and 1 the third begins at byte 4. One that no longer fits
        // ends the call with 0, earlier ones already written.
        for (size_t i = 0; i < count; ++i) {
            const std::string text =
                host.getString(array, int16_t(host.first(array) + int32_t(i))).value_or("");
            if (text.size() > room) return 0;
            std::memcpy(sorted, text.data(), text.size());
            sorted += text.size();
            room -= text.size();
            sortedLengths[i] = uint16_t(text.size());
        }
        return 1;
    });
}
