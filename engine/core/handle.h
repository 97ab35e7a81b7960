#pragma once
#include <cstdint>
#include <vector>

namespace lk {

/// An index plus a generation into the process-wide table of live scene objects and behaviours.
/// A stale handle (its target destroyed, or its world gone) reads as empty instead of reaching
/// freed memory. Frame thread only.
struct Handle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    friend bool operator==(const Handle&, const Handle&) = default;
};

/// The table behind every Handle. Entries are claimed at creation, marked dead the moment a
/// destroy is requested, and freed (generation bumped) when the object is really deleted.
class HandleTable {
public:
    static Handle Claim(void* target);
    static void MarkDead(Handle h);  // Resolve() returns null from now on
    static void Release(Handle h);   // the slot may be reused
    static void* Resolve(Handle h);  // null when dead, released or never claimed

private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 1;
        bool alive = false;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

}  // namespace lk
