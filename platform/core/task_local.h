// State that each task (a calling thread) holds for itself: its transfer area and search,
// its error mode. VdmReset cannot reach into other threads, so it moves a generation on and
// each task's state goes back to its start the next time that task touches it outside a
// call in flight: a call keeps the state it began with, whatever resets run beside it.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <type_traits>

namespace vdm {

// Every task's state, as a part of the machine: a generation that the machine's reset moves
// on and that each task's state follows the next time its task touches it.
class TaskStates {
  public:
    static TaskStates& instance() { return states_; }
    // Every task's state goes back to its start the next time that task touches it.
    void reset() { latest_.fetch_add(1, std::memory_order_relaxed); }
    uint64_t latest() const { return latest_.load(std::memory_order_relaxed); }

  private:
    TaskStates() = default;
    static TaskStates states_;  // constant-initialised: no guard on the way to it
    // Starts at 1 so that a task's first touch also sets its state up.
    std::atomic<uint64_t> latest_{1};
};

// The generation the calling task's state belongs to: the latest, or inside a call, the one
// its outermost call began in.
uint64_t taskGeneration();

// One call of the calling task, from its start to its end: a platform request, or a
// library's run of requests (VdmBeginTaskCall, held by win16::TaskCall). Calls nest; the
// outermost one counts.
void beginTaskCall();
void endTaskCall();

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

// A state of T for every task, each made (at its start) on its task's first touch.
template <class T>
class TaskLocal {
  public:
    TaskLocal() : slots_([](void* slot) { delete static_cast<Slot*>(slot); }) {}

    // The calling task's state.
    T& get() {
        if (T* held = ifHeld()) return *held;
        auto* slot = new Slot;
        try {
            slots_.set(slot);
        } catch (...) {
            delete slot;
            throw;
        }
        slot->generation = taskGeneration();
        return slot->value;
    }
    // The same where the task has touched its state before; none, and nothing made, if not.
    T* ifHeld() {
        Slot* slot = heldSlot();
        if (!slot) return nullptr;
        follow(*slot);
        return &slot->value;
    }
    // What a reset left of the calling task's state goes now, not at the task's next touch:
    // after TaskStates' reset, so that what that state holds is freed at once.
    void renew() {
        if (Slot* slot = heldSlot()) follow(*slot);
    }

  private:
    struct Slot {
        uint64_t generation = 0;
        T value{};
    };
    Slot* heldSlot() const { return static_cast<Slot*>(slots_.get()); }
    // The slot brought to the task's generation: back to its start where a reset ran since.
    static void follow(Slot& slot) {
        if (const uint64_t now = taskGeneration(); slot.generation != now) {
            slot.value = T{};
            slot.generation = now;
        }
    }

    TaskSlots slots_;
};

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
    if (const uint64_t now = taskGeneration(); slot.generation != now) slot = {now, T{}};
    return slot.value;
}

}  // namespace vdm
