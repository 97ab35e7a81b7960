/*
 * Runs one shake at a time, placing each frame's offset from the stored rest position and not from
 * the last offset, so the jumps never add up.
 */
#include "game/items/camera_shake.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(CameraShake)

void CameraShake::Shake(float duration, float magnitude) {
    if (IsRunning(shake_))
        StopSequence(shake_);  // keeps the rest position the running one took
    else
        rest_ = Object().LocalPosition();
    shake_ = StartSequence(ShakeFor(duration, magnitude));
}

Sequence CameraShake::ShakeFor(float duration, float magnitude) {
    // A duration of 0 or less skips the loop and only restores the rest position.
    for (float elapsed = 0; elapsed < duration; elapsed += GetWorld().GetTime().deltaTime) {
        const Vec3 offset(GetWorld().GetRandom().Range(-1.0f, 1.0f) * magnitude,
                          GetWorld().GetRandom().Range(-1.0f, 1.0f) * magnitude, 0);
        Object().SetLocalPosition(rest_ + offset);
        co_await NextFrame();
    }
    Object().SetLocalPosition(rest_);
}

}  // namespace lk
