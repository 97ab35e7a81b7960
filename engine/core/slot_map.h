#pragma once
// Values in reusable slots, named by an index and a generation, so a stale key finds nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/assert.h"

namespace lk {

/// A slot's index and the generation it had when its value was put there. The default key, and
/// any key whose value has been freed, finds nothing: generations start at 1 and move on at Free.
struct SlotKey {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool IsNone() const { return index == UINT32_MAX; }
    friend bool operator==(const SlotKey&, const SlotKey&) = default;
};

/// Values of T in a table of slots with a free list; owned by its user, one thread. Find is one
/// comparison; Claim allocates only when no slot is free (the table grows), Free never does.
/// A freed slot keeps its value until the next Claim hands it out again: owners whose values hold
/// storage (a string, a buffer) reuse it, and owners of resources move them out before Free.
/// Growing moves the values, so a pointer from Find lasts only until the next Claim; keys last.
template <class T>
class SlotMap {
public:
    /// A free slot (the most recently freed, else a new one holding T{}), now live.
    SlotKey Claim() {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = uint32_t(slots_.size());
            slots_.emplace_back();
            // The free list can hold every slot, so Free never allocates.
            if (free_.capacity() < slots_.capacity())
                free_.reserve(slots_.capacity());
        }
        slots_[index].live = true;
        return {index, slots_[index].generation};
    }

    /// The value of a live key; null for a stale or default key.
    T* Find(SlotKey key) { return IsLive(key) ? &slots_[key.index].value : nullptr; }
    const T* Find(SlotKey key) const { return IsLive(key) ? &slots_[key.index].value : nullptr; }
    bool IsLive(SlotKey key) const {
        return key.index < slots_.size() && slots_[key.index].generation == key.generation;
    }

    /// Makes the key (and every copy of it) stale and the slot free; false for a stale key.
    bool Free(SlotKey key) {
        if (!IsLive(key))
            return false;
        Slot& slot = slots_[key.index];
        slot.live = false;
        // Zero is never a live generation, so the default key stays stale after a wrap.
        if (++slot.generation == 0)
            slot.generation = 1;
        free_.push_back(key.index);
        return true;
    }

    /// Calls fn(key, value) for every live value in index order; fn may Free the one it is given.
    template <class Fn>
    void ForEach(Fn&& fn) {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].live)
                fn(SlotKey{i, slots_[i].generation}, slots_[i].value);
    }
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].live)
                fn(SlotKey{i, slots_[i].generation}, slots_[i].value);
    }

    /// The value in a live slot by index alone, for owners that keep the index of a value they
    /// know is live (a voice of a source); ForEach visits the live ones.
    T& AtLive(uint32_t index) {
        LK_ASSERT(index < slots_.size() && slots_[index].live, "a slot read by index after it was freed");
        return slots_[index].value;
    }
    const T& AtLive(uint32_t index) const {
        LK_ASSERT(index < slots_.size() && slots_[index].live, "a slot read by index after it was freed");
        return slots_[index].value;
    }

    /// Room for `count` slots, so the first `count` claims never allocate.
    void Reserve(size_t count) {
        slots_.reserve(count);
        free_.reserve(count);
    }

private:
    struct Slot {
        T value{};
        uint32_t generation = 1;
        bool live = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace lk
