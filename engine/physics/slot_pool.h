#pragma once
// Owned records addressed by index and generation, so a stale reference finds nothing.

#include <cstdint>
#include <memory>
#include <vector>

namespace lk::physics {

/// A body or joint of a Simulation; stale once it is removed (the generation moves on).
struct SlotRef {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool IsNone() const { return index == UINT32_MAX; }
    friend bool operator==(const SlotRef&, const SlotRef&) = default;
};

template <class T>
class SlotPool {
public:
    SlotRef Add(std::unique_ptr<T> item) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = uint32_t(slots_.size());
            slots_.emplace_back();
        }
        slots_[index].item = std::move(item);
        return SlotRef{index, slots_[index].generation};
    }
    T* Find(SlotRef ref) const {
        if (ref.index >= slots_.size() || slots_[ref.index].generation != ref.generation)
            return nullptr;
        return slots_[ref.index].item.get();
    }
    /// Hands the item back so the caller can tear it down in order; the reference goes stale.
    std::unique_ptr<T> Take(SlotRef ref) {
        if (!Find(ref))
            return nullptr;
        Slot& slot = slots_[ref.index];
        ++slot.generation;
        free_.push_back(ref.index);
        return std::move(slot.item);
    }
    /// Calls fn(ref, item) for every item; fn may Take() the item it is given.
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (T* item = slots_[i].item.get())
                fn(SlotRef{i, slots_[i].generation}, *item);
    }

private:
    struct Slot {
        std::unique_ptr<T> item;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace lk::physics
