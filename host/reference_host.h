// A reference Visual Basic host: arrays of the five element types, owned the way the old
// runtime owned them, behind the five host services, with a call counter per service and
// switches that make the host answer outside what the services promise.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "vbhost.h"

namespace vbhost {

enum class ElementType : uint8_t { Integer, Long, Single, Currency, String };

struct ServiceCounts {
    uint64_t bounds = 0, element = 0, read = 0, resize = 0, text = 0;
    bool operator==(const ServiceCounts&) const = default;
};

struct FaultSwitches {
    // HOSTARRAYELEMENT answers null for this index, from its nth request on (1 = the first).
    std::optional<int16_t> null_element_index;
    unsigned null_element_from_request = 1;
    // HOSTSTRINGREAD and HOSTSTRINGTEXT answer null.
    bool null_text = false;
    // HOSTSTRINGRESIZE leaves the old length.
    bool resize_keeps_length = false;
};

class ReferenceHost {
  public:
    ReferenceHost();
    ~ReferenceHost();  // unpublishes itself if still published
    ReferenceHost(const ReferenceHost&) = delete;
    ReferenceHost& operator=(const ReferenceHost&) = delete;

    // Publishes this host's services for the calling thread (VbSetHostServices) until
    // unpublish() or destruction; one host per thread at a time.
    void publish();
    void unpublish();
    const VbHostServices* services() const;

    // A one-dimensional array with indices first..last (first > last makes an empty one).
    // Numeric elements start at 0, strings as null strings.
    VbArrayRef createArray(ElementType type, int16_t first, int16_t last);
    ElementType type(VbArrayRef array) const;
    int16_t first(VbArrayRef array) const;
    int16_t last(VbArrayRef array) const;

    // Numeric elements; T must match the array's type (int16_t, int32_t, float, int64_t).
    template <class T>
    T get(VbArrayRef array, int16_t index) const;
    template <class T>
    void set(VbArrayRef array, int16_t index, T value);

    // String elements; nullopt is the null string, distinct from the empty one.
    std::optional<std::string> getString(VbArrayRef array, int16_t index) const;
    void setString(VbArrayRef array, int16_t index, std::optional<std::string_view> text);

    ServiceCounts& counts();
    FaultSwitches& faults();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vbhost
