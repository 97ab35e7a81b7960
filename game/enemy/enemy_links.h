#pragma once
// What the enemy reads from parts of the game that are not built yet, gathered in one place so
// that each owner replaces its own line when it arrives.

#include "engine/core/event.h"

namespace lk {

/// Class-wide stand-ins for flags and an event owned elsewhere: the ladders'
/// `LadderInteraction.isClimbing`, and the escape door's `AreAllIndicatorsActive()` and
/// `OnAllIndicatorsActivated`. Until those exist nothing in the game writes these (the player is
/// never climbing, and the indicators never light); tests set them by hand.
/// Read on the frame thread only; no cost beyond a load.
struct EnemyLinks {
    static inline bool isClimbing = false;
    static inline bool allIndicatorsActive = false;
    static inline Event<> OnAllIndicatorsActivated;
};

}  // namespace lk
