/*
 * Toggles a door through its animator; the flag flips on every call, even without an animator.
 */
#include "game/puzzles/door.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(Door)

void Door::Reflect(FieldVisitor& v) {
    v.State("isOpened", isOpened);
    v.Editor("animator", animator);
}

void Door::Open() {
    if (animator)
        animator->SetBool("isOpened", isOpened);
    isOpened = !isOpened;
}

}  // namespace lk
