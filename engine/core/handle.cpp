#include "engine/core/handle.h"

#include "engine/core/assert.h"

namespace lk {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    static std::vector<Slot> slots;
    return slots;
}

std::vector<uint32_t>& HandleTable::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

Handle HandleTable::Claim(void* target) {
    LK_ASSERT(target, "a handle is claimed for a live object, never for null");
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& s = slots[index];
    s.target = target;
    s.alive = true;
    return {index, s.generation};
}

void HandleTable::MarkDead(Handle h) {
    auto& slots = Slots();
    if (h.index < slots.size() && slots[h.index].generation == h.generation)
        slots[h.index].alive = false;
}

void HandleTable::Release(Handle h) {
    if (h == Handle{})  // a behaviour that was never attached holds none
        return;
    auto& slots = Slots();
    LK_ASSERT(h.index < slots.size() && slots[h.index].generation == h.generation,
              "a handle released twice, or one this table never gave out");
    if (h.index >= slots.size() || slots[h.index].generation != h.generation)
        return;
    Slot& s = slots[h.index];
    s = Slot{nullptr, s.generation + 1, false};
    FreeList().push_back(h.index);
}

void* HandleTable::Resolve(Handle h) {
    const auto& slots = Slots();
    if (h.index >= slots.size())
        return nullptr;
    const Slot& s = slots[h.index];
    return (s.generation == h.generation && s.alive) ? s.target : nullptr;
}

}  // namespace lk
