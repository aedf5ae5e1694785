// A reference Visual Basic host: arrays of the five element types, each string element a slot
// that owns its text, behind the five host services, with a call counter per service and
// switches that make the host answer outside what the services promise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "vbhost.h"

namespace vbhost {

// The numeric element type whose values a T holds.
template <class T>
consteval VbElementType elementTypeOf() {
    if constexpr (std::is_same_v<T, int16_t>) {
        return VB_ELEMENT_INTEGER;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return VB_ELEMENT_LONG;
    } else if constexpr (std::is_same_v<T, float>) {
        return VB_ELEMENT_SINGLE;
    } else {
        static_assert(std::is_same_v<T, int64_t>, "no host element type holds these values");
        return VB_ELEMENT_CURRENCY;
    }
}

struct ServiceCounts {
    uint64_t bounds = 0, element = 0, read = 0, resize = 0, text = 0;
    bool operator==(const ServiceCounts&) const = default;
};

struct FaultSwitches {
    // HOSTARRAYELEMENT answers null for this index, from its nth request on (1 = the first:
    // a sort asks once on the way out and once on the way back).
    std::optional<int16_t> nullElementIndex;
    unsigned nullElementFromRequest = 1;
    unsigned nullElementRequestsSeen = 0;  // requests for that index so far
    // HOSTSTRINGREAD and HOSTSTRINGTEXT answer null.
    bool nullText = false;
    // HOSTSTRINGTEXT alone answers null (a string that reads fine but cannot be written).
    bool nullWriteText = false;
    // HOSTSTRINGRESIZE leaves the old length (and answers it).
    bool resizeKeepsLength = false;
    // HOSTSTRINGRESIZE answers resizeAnswer(requested length, length afterwards) instead of
    // the length afterwards, as hosts whose answer means something else do.
    std::function<uint16_t(uint16_t, uint16_t)> resizeAnswer;
};

class ReferenceHost {
  public:
    ReferenceHost();
    ~ReferenceHost();  // unpublishes itself if still published
    ReferenceHost(const ReferenceHost&) = delete;
    ReferenceHost& operator=(const ReferenceHost&) = delete;

    // Publishes this host's services for the calling thread (VbSetHostServices) until
    // unpublish() or destruction, which put back the host published before (so hosts nest).
    // This is the only way the services are installed: a caller that calls them directly
    // takes the table from VbGetHostServices() while the host is published.
    // A host is used, published and destroyed on one thread; each thread has its own.
    void publish();
    void unpublish();

    // A one-dimensional array with indices first..last (first > last makes an empty one).
    // Numeric elements start at 0, strings as null strings. The services answer only for
    // arrays of the host that is published on the calling thread; an unknown array reads as
    // empty and an index outside first..last has no element address.
    VbArrayRef createArray(VbElementType type, int16_t first, int16_t last);
    // Frees the array; its reference names nothing from then on, until a later createArray
    // gives it out again. An unknown reference is ignored.
    void destroyArray(VbArrayRef array);
    size_t arraysHeld() const;  // created and not destroyed
    VbElementType type(VbArrayRef array) const;
    int16_t first(VbArrayRef array) const;
    int16_t last(VbArrayRef array) const;

    // Numeric elements; T must match the array's type (int16_t, int32_t, float, int64_t).
    // A wrong type, an unknown array or an index out of range throws std::out_of_range.
    template <class T>
    T get(VbArrayRef array, int16_t index) const;
    template <class T>
    void set(VbArrayRef array, int16_t index, T value);
    // All numeric elements at once, packed in index order: the memory the element services
    // hand out. Empty for a string array; an unknown array throws std::out_of_range.
    std::span<std::byte> elementBytes(VbArrayRef array);

    // String elements; nullopt is the null string, distinct from the empty one. Each element
    // is a slot that owns its text, as a Visual Basic string handle does; HOSTSTRINGRESIZE
    // answers the length the string has afterwards, so a caller can tell that it failed.
    // Misuse throws as for numbers; a text over 65535 bytes throws std::length_error.
    std::optional<std::string> getString(VbArrayRef array, int16_t index) const;
    void setString(VbArrayRef array, int16_t index, std::optional<std::string_view> text);

    ServiceCounts& counts();
    FaultSwitches& faults();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vbhost
