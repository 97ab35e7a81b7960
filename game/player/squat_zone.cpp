/*
 * Registers the zone's behaviour and hands its two values to the field visitor.
 */
#include "game/player/squat_zone.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(SquatZone)

void SquatZone::Reflect(FieldVisitor& v) {
    v.Editor("squatHeight", squatHeight);
    v.Editor("cameraYOffset", cameraYOffset);
}

}  // namespace lk
