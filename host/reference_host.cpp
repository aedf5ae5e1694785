#include "reference_host.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "host_state.h"

namespace vbhost {

using detail::StoredArray;

struct ReferenceHost::State : detail::HostState {
    bool published = false;
    const VbHostServices* previousTable = nullptr;
    detail::HostState* previousHost = nullptr;

    StoredArray& array(VbArrayRef ref) const {
        StoredArray* a = find(ref);
        if (!a) throw std::out_of_range("unknown host array");
        return *a;
    }
    // The array, checked to be of this type and to hold this index.
    StoredArray& arrayHolding(VbArrayRef ref, int16_t index, VbElementType type) const {
        StoredArray& a = array(ref);
        if (a.type != type) throw std::out_of_range("host array of another element type");
        if (!a.holds(index)) throw std::out_of_range("host array index out of range");
        return a;
    }
};

ReferenceHost::ReferenceHost() : state_(std::make_unique<State>()) {}

ReferenceHost::~ReferenceHost() {
    unpublish();
}

void ReferenceHost::publish() {
    if (state_->published) return;
    state_->previousTable = VbSetHostServices(&detail::kServiceTable);
    state_->previousHost = detail::exchangePublishedState(state_.get());
    state_->published = true;
}

void ReferenceHost::unpublish() {
    if (!state_->published) return;
    VbSetHostServices(state_->previousTable);
    detail::exchangePublishedState(state_->previousHost);
    state_->published = false;
}

VbArrayRef ReferenceHost::createArray(VbElementType type, int16_t first, int16_t last) {
    auto a = std::make_unique<StoredArray>(type, first, last);
    StoredArray* made = a.get();
    state_->arrays.push_back(std::move(a));
    if (!made->strings.empty()) state_->stringArrays.emplace(made->strings.data(), made);
    return VbArrayRef(detail::HostState::kFirstRef + state_->arrays.size() - 1);
}

void ReferenceHost::destroyArray(VbArrayRef array) {
    StoredArray* a = state_->find(array);
    if (!a) return;
    if (!a->strings.empty()) state_->stringArrays.erase(a->strings.data());
    auto& arrays = state_->arrays;
    arrays[array - detail::HostState::kFirstRef].reset();
    // The last references go back, so that a host that frees what it made reuses them.
    while (!arrays.empty() && !arrays.back()) arrays.pop_back();
}

size_t ReferenceHost::arraysHeld() const {
    return static_cast<size_t>(std::count_if(state_->arrays.begin(), state_->arrays.end(),
                                             [](const auto& a) { return a != nullptr; }));
}

VbElementType ReferenceHost::type(VbArrayRef array) const {
    return state_->array(array).type;
}
int16_t ReferenceHost::first(VbArrayRef array) const {
    return state_->array(array).first;
}
int16_t ReferenceHost::last(VbArrayRef array) const {
    return state_->array(array).last;
}

template <class T>
T ReferenceHost::get(VbArrayRef array, int16_t index) const {
    T value;
    // The type check makes sizeof value equal the stride: a float is refused on a Long array
    // although both take 4 bytes.
    std::memcpy(&value, state_->arrayHolding(array, index, elementTypeOf<T>()).element(index),
                sizeof value);
    return value;
}

template <class T>
void ReferenceHost::set(VbArrayRef array, int16_t index, T value) {
    std::memcpy(state_->arrayHolding(array, index, elementTypeOf<T>()).element(index), &value,
                sizeof value);
}

std::span<std::byte> ReferenceHost::elementBytes(VbArrayRef array) {
    return state_->array(array).values;
}

// The template bodies are visible only here, so other sources can link just these four types.
template int16_t ReferenceHost::get<int16_t>(VbArrayRef, int16_t) const;
template int32_t ReferenceHost::get<int32_t>(VbArrayRef, int16_t) const;
template float ReferenceHost::get<float>(VbArrayRef, int16_t) const;
template int64_t ReferenceHost::get<int64_t>(VbArrayRef, int16_t) const;
template void ReferenceHost::set<int16_t>(VbArrayRef, int16_t, int16_t);
template void ReferenceHost::set<int32_t>(VbArrayRef, int16_t, int32_t);
template void ReferenceHost::set<float>(VbArrayRef, int16_t, float);
template void ReferenceHost::set<int64_t>(VbArrayRef, int16_t, int64_t);

std::optional<std::string> ReferenceHost::getString(VbArrayRef array, int16_t index) const {
    return *static_cast<detail::StringSlot*>(
        state_->arrayHolding(array, index, VB_ELEMENT_STRING).element(index));
}

void ReferenceHost::setString(VbArrayRef array, int16_t index,
                              std::optional<std::string_view> text) {
    if (text && text->size() > UINT16_MAX) throw std::length_error("host string over 65535 bytes");
    auto slot = static_cast<detail::StringSlot*>(
        state_->arrayHolding(array, index, VB_ELEMENT_STRING).element(index));
    if (text) {
        slot->emplace(*text);
    } else {
        slot->reset();
    }
}

ServiceCounts& ReferenceHost::counts() {
    return state_->counts;
}
FaultSwitches& ReferenceHost::faults() {
    return state_->faults;
}

}  // namespace vbhost
