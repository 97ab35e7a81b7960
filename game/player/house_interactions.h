#pragma once
// The interactions of the house that a fall switches off and the recovery switches back on.
#include "engine/core.h"

namespace lk {

/// Switches the interaction of the scene's safe and tap-to-pick-up behaviours (each if present)
/// and of every hiding place on or off. Called by the enemy's blow and by the player's
/// recoveries; costs a search of the scene's behaviours per class, so it is for events, never per
/// frame.
void SetHouseInteractionsEnabled(World& world, bool enabled);

}  // namespace lk
