/*
 * Scans the frame's touches to the end, and leaves outPosition as the caller set it when none
 * began.
 */
#include "game/player/pointer_press.h"

namespace lk {

bool FindPressThisFrame(const Input& input, Vec2& outPosition) {
    bool found = false;
    for (const Touch& touch : input.Touches())
        if (touch.phase == TouchPhase::Began) {
            outPosition = touch.position;
            found = true;
        }
    return found;
}

}  // namespace lk
