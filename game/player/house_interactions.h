#pragma once
// The interactions of the house that a fall switches off and the recovery switches back on.
#include "engine/core.h"

namespace lk {

/// Switches the interaction of the scene's safe, tap-to-pick-up and ladder behaviours (each if
/// present) and of every hiding place and note on or off; switching off also lets a lift's rider go. Called
/// by the enemy's blow and by the player's recoveries; costs a search of the scene's behaviours per class, so
/// it is for events, never per frame.
void SetHouseInteractionsEnabled(World& world, bool enabled);

}  // namespace lk
