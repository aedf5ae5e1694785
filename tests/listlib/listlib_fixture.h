// A reference host published on the test's thread, and conversions between host arrays and
// plain vectors.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "listlib.h"
#include "reference_host.h"

namespace listlib_test {

using HostString = std::optional<std::string>;
using Strings = std::vector<HostString>;

// SINGLE values are handled as bit patterns, so that -0.0 and NaNs compare exactly.
inline std::vector<uint32_t> bitsOf(const std::vector<float>& v) {
    std::vector<uint32_t> bits;
    for (float x : v) bits.push_back(std::bit_cast<uint32_t>(x));
    return bits;
}

class ListlibTest : public ::testing::Test {
  protected:
    void SetUp() override { host.publish(); }
    // The services the host published on this thread, for calling them directly.
    static const VbHostServices& services() { return *VbGetHostServices(); }

    // An empty vector makes an array indexed 0 to -1, whatever first is.
    template <class T>
    VbArrayRef makeArray(const std::vector<T>& values, int16_t first = 0) {
        if (values.empty()) first = 0;
        VbArrayRef a =
            host.createArray(vbhost::elementTypeOf<T>(), first, int16_t(first + values.size() - 1));
        for (size_t i = 0; i < values.size(); ++i) host.set<T>(a, int16_t(first + i), values[i]);
        return a;
    }
    VbArrayRef makeStrings(const Strings& values, int16_t first = 0) {
        if (values.empty()) first = 0;
        VbArrayRef a =
            host.createArray(VB_ELEMENT_STRING, first, int16_t(first + values.size() - 1));
        for (size_t i = 0; i < values.size(); ++i) host.setString(a, int16_t(first + i), values[i]);
        return a;
    }
    template <class T>
    std::vector<T> values(VbArrayRef a) {
        std::vector<T> v;
        for (int32_t k = host.first(a); k <= host.last(a); ++k)
            v.push_back(host.get<T>(a, int16_t(k)));
        return v;
    }
    // SINGLE arrays as bit patterns, copied through the element addresses: a float that
    // passes through an x87 register (a 32-bit build's return value) has its signalling NaNs
    // quieted. The service counts stay as they were.
    VbArrayRef makeSingles(const std::vector<uint32_t>& bits, int16_t first = 0) {
        VbArrayRef a = makeArray(std::vector<float>(bits.size()), first);
        forEachElement(a, [&](size_t i, void* element) { std::memcpy(element, &bits[i], 4); });
        return a;
    }
    std::vector<uint32_t> singleBits(VbArrayRef a) {
        std::vector<uint32_t> bits(size_t(std::max(0, host.last(a) - host.first(a) + 1)));
        forEachElement(a, [&](size_t i, void* element) { std::memcpy(&bits[i], element, 4); });
        return bits;
    }
    Strings strings(VbArrayRef a) {
        Strings v;
        for (int32_t k = host.first(a); k <= host.last(a); ++k)
            v.push_back(host.getString(a, int16_t(k)));
        return v;
    }

    vbhost::ReferenceHost host;

  private:
    template <class Action>
    void forEachElement(VbArrayRef a, Action&& action) {
        const vbhost::ServiceCounts counts = host.counts();
        for (int32_t k = host.first(a); k <= host.last(a); ++k) {
            const auto index = int16_t(k);
            action(size_t(k - host.first(a)), services().HOSTARRAYELEMENT(a, 1, &index));
        }
        host.counts() = counts;
    }
};

}  // namespace listlib_test
