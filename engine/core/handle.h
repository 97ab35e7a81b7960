#pragma once
#include "engine/core/slot_map.h"

namespace lk {

/// An index plus a generation into the process-wide table of live scene objects and behaviours.
/// A stale handle (its target destroyed, or its world gone) reads as empty instead of reaching
/// freed memory. Frame thread only.
using Handle = SlotKey;

/// The table behind every Handle. Entries are claimed at creation, marked dead the moment a
/// destroy is requested, and freed (generation bumped) when the object is really deleted.
class HandleTable {
public:
    static Handle Claim(void* target);
    static void MarkDead(Handle h);  // Resolve() returns null from now on
    static void Release(Handle h);   // the slot may be reused
    static void* Resolve(Handle h);  // null when dead, released or never claimed

private:
    // A dead entry keeps its slot (and so its handle's generation) with no target until released.
    static SlotMap<void*>& Targets();
};

}  // namespace lk
