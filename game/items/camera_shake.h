#pragma once
#include "engine/core.h"

namespace lk {

/// Shakes the camera it sits on: for a while its local position jumps around its rest position
/// by up to `magnitude` sideways and up, every frame, and then comes back exactly to rest. The
/// rest position is the one before the first of overlapping shakes, so a second blast during a
/// shake still ends at rest. The shake is a timed sequence owned by this behaviour (it outlives
/// the dynamite that asked for it). Per frame while shaking: two random draws.
class CameraShake : public Behaviour {
    LK_BEHAVIOUR(CameraShake)
public:
    void Shake(float duration, float magnitude);
    bool IsShaking() const { return IsRunning(shake_); }

private:
    Sequence ShakeFor(float duration, float magnitude);

    SequenceHandle shake_;
    Vec3 rest_{0};
};

}  // namespace lk
