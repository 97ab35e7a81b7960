#pragma once
#include "engine/core.h"

namespace lk {

/// The values of one squat zone, on a trigger volume tagged "SquatZone"; the player's body reads
/// them when it enters. A zone without it makes the body squat to half its height with no camera
/// offset. Plain data: no per-frame work.
class SquatZone : public Behaviour {
    LK_BEHAVIOUR(SquatZone)
public:
    float squatHeight = 0.2f;     // controller height inside the zone
    float cameraYOffset = -0.5f;  // added to the standing camera height inside the zone

    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace lk
