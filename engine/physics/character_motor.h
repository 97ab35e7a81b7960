#pragma once
// Collide and slide for an upright capsule on the Simulation's convex sweeps: the motion of the
// character controller, apart from scene objects.

#include <cstdint>

#include "engine/physics/simulation.h"

namespace lk::physics {

inline constexpr uint8_t kTouchedSides = 1;
inline constexpr uint8_t kTouchedAbove = 2;
inline constexpr uint8_t kTouchedBelow = 4;

struct CharacterSettings {
    Capsule capsule;
    float stepOffset = 0.3f;
    float slopeLimit = 45;  // degrees
    float skinWidth = 0.02f;
};

struct CharacterMove {
    Vec3 center{0};         // the capsule's centre after the move
    uint8_t touched = 0;    // kTouched* bits
    bool grounded = false;  // ended on walkable ground
};

/// Moves the capsule of `self` (a character body) from `center` by `displacement`: first out of
/// anything still it overlaps (a moving body it overlaps from the side is passed through until
/// they part: it never pushes the capsule, into a wall or anywhere), then up by the step offset (only from
/// the ground), along the horizontal part sliding on what it meets, and down again by the lift plus any fall.
/// A few sweeps; no allocation.
CharacterMove MoveCharacter(const Simulation& sim, BodyId self, const CharacterSettings& settings,
                            Vec3 center, Vec3 displacement, bool wasGrounded);

}  // namespace lk::physics
