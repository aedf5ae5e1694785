// State that each task (a calling thread) holds for itself: its transfer area and search,
// its error mode. VdmReset cannot reach into other threads, so it moves a generation on and
// each task's state goes back to its start the next time that task touches it outside a
// call in flight: a call keeps the state it began with, whatever resets run beside it.
#pragma once

#include <pthread.h>

#include <cstdint>
#include <type_traits>

namespace vdm {

// The generation the calling task's state belongs to: the latest, or inside a call, the one
// its outermost call began in.
uint64_t resetGeneration();
// Every task's state goes back to its start the next time that task touches it.
void renewTaskStates();

// One call of the calling task, from its start to its end: a platform request, or a
// library's run of requests (VdmBeginTaskCall). Calls nest; the outermost one counts.
void beginTaskCall();
void endTaskCall();
class TaskCall {
  public:
    TaskCall() { beginTaskCall(); }
    ~TaskCall() { endTaskCall(); }
    TaskCall(const TaskCall&) = delete;
    TaskCall& operator=(const TaskCall&) = delete;
};

// One slot per thread, handed to `destroy` when its thread ends. A thread key, not a
// thread_local object with a destructor: under MinGW's emulated thread-local storage such an
// object's memory is freed before its destructor runs, so at each thread's end the destructor
// works on freed memory; a fault there, inside a DLL's thread-exit callback, leaves the key
// lock of the DLL's threads library held, and the process hangs in its own exit.
class TaskSlots {
  public:
    explicit TaskSlots(void (*destroy)(void*));
    void* get() const;
    void set(void* slot) const;  // throws std::bad_alloc when the thread has no room for it

  private:
    pthread_key_t key_;  // never deleted: threads may still be ending while the process exits
};

template <class T>
class TaskLocal {
  public:
    // The calling task's state, made (at its start) on the task's first touch.
    static T& get() {
        if (T* held = ifHeld()) return *held;
        auto* slot = new Slot;
        try {
            slots().set(slot);
        } catch (...) {
            delete slot;
            throw;
        }
        slot->generation = resetGeneration();
        return slot->value;
    }
    // The same where the task has touched its state before; none, and nothing made, if not.
    static T* ifHeld() {
        auto* slot = static_cast<Slot*>(slots().get());
        if (!slot) return nullptr;
        if (const uint64_t now = resetGeneration(); slot->generation != now) {
            slot->value = T{};
            slot->generation = now;
        }
        return &slot->value;
    }

  private:
    struct Slot {
        uint64_t generation = 0;
        T value{};
    };
    static const TaskSlots& slots() {
        static const TaskSlots slots([](void* slot) { delete static_cast<Slot*>(slot); });
        return slots;
    }
};

template <class T>
T& taskLocal() {
    return TaskLocal<T>::get();
}

// State small and plain enough to live in the thread itself: nothing is allocated for it, so
// touching it never fails.
template <class T>
T& taskValue() {
    static_assert(std::is_trivially_destructible_v<T> && std::is_trivially_copyable_v<T>);
    struct Slot {
        uint64_t generation = 0;  // before any: the first touch sets the state up
        T value{};
    };
    constinit static thread_local Slot slot;
    if (const uint64_t now = resetGeneration(); slot.generation != now) slot = {now, T{}};
    return slot.value;
}

}  // namespace vdm
