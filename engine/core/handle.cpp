/*
 * Maps handles to raw object pointers in one function-local static slot map that all calls share.
 * Claim stores the pointer, MarkDead nulls it, and Release frees the slot.
 */
#include "engine/core/handle.h"

namespace lk {

SlotMap<void*>& HandleTable::Targets() {
    static SlotMap<void*> targets;
    return targets;
}

Handle HandleTable::Claim(void* target) {
    LK_ASSERT(target, "a handle is claimed for a live object, never for null");
    const Handle h = Targets().Claim();
    *Targets().Find(h) = target;
    return h;
}

void HandleTable::MarkDead(Handle h) {
    if (void** target = Targets().Find(h))
        *target = nullptr;
}

void HandleTable::Release(Handle h) {
    if (h == Handle{})  // a behaviour that was never attached holds none
        return;
    [[maybe_unused]] const bool freed = Targets().Free(h);
    LK_ASSERT(freed, "a handle released twice, or one this table never gave out");
}

void* HandleTable::Resolve(Handle h) {
    void* const* target = Targets().Find(h);
    // Null covers both a handle Find does not know and an entry marked dead.
    return target ? *target : nullptr;
}

}  // namespace lk
