#pragma once
// The small props' one reading of a world tap with the primary pointer.
#include "engine/core.h"

namespace lk {

/// Whether the primary pointer has just tapped a prop: pressed and lifted on it, the press neither
/// over the interface (a HUD or pause button, an advertisement) nor under the pause. A press that
/// is cancelled, or made before the pause, completes nothing. Owned by the prop's behaviour; costs
/// a phase test per frame and the caller's `isOnProp` at each press and lift.
class PropTap {
public:
    /// Call once per frame; `isOnProp(screenPoint)` tells whether the prop is under that point.
    template <class IsOnProp>
    bool Completed(World& world, IsOnProp isOnProp) {
        const Touch* touch = PrimaryTouch(world);
        if (!touch)
            return false;
        if (touch->phase == TouchPhase::Began) {
            pressed_ = !IsOverInterface(world, touch->position) && isOnProp(touch->position);
            return false;
        }
        if (touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Cancelled)
            return false;
        const bool pressed = pressed_;
        pressed_ = false;
        return pressed && touch->phase == TouchPhase::Ended && isOnProp(touch->position);
    }
    void Forget() { pressed_ = false; }

private:
    /// The frame's first touch, or null when there is none or the game is paused (which forgets a
    /// press, so a lift after the pause menu closes taps nothing).
    const Touch* PrimaryTouch(World& world);
    static bool IsOverInterface(World& world, Vec2 screenPoint);

    bool pressed_ = false;
};

}  // namespace lk
