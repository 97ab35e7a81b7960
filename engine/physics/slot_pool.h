#pragma once
// Owned records addressed by index and generation, so a stale reference finds nothing.

#include <memory>

#include "engine/core/slot_map.h"

namespace lk::physics {

/// A body or joint of a Simulation; stale once it is removed (the generation moves on).
using SlotRef = SlotKey;

/// The core's slot map holding each record on the heap: Bullet keeps pointers to bodies and
/// joints, so a record never moves while the table grows.
template <class T>
class SlotPool {
public:
    SlotRef Add(std::unique_ptr<T> item) {
        const SlotRef ref = slots_.Claim();
        *slots_.Find(ref) = std::move(item);
        return ref;
    }
    T* Find(SlotRef ref) const {
        const std::unique_ptr<T>* item = slots_.Find(ref);
        return item ? item->get() : nullptr;
    }
    /// Hands the item back so the caller can tear it down in order; the reference goes stale.
    std::unique_ptr<T> Take(SlotRef ref) {
        std::unique_ptr<T>* item = slots_.Find(ref);
        if (!item)
            return nullptr;
        std::unique_ptr<T> taken = std::move(*item);
        slots_.Free(ref);
        return taken;
    }
    /// Calls fn(ref, item) for every item; fn may Take() the item it is given.
    template <class Fn>
    void ForEach(Fn&& fn) const {
        slots_.ForEach([&](SlotRef ref, const std::unique_ptr<T>& item) { fn(ref, *item); });
    }

private:
    SlotMap<std::unique_ptr<T>> slots_;
};

}  // namespace lk::physics
