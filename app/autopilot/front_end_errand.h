#pragma once
#include "app/autopilot/pilot.h"

namespace lk::autopilot::front_end {

/// From wherever the game starts to control of the body in the game scene, with a player's
/// taps: the terms accepted when the main menu asks, the play button, and a tap on the loading
/// screen once it says the house is ready. The mode is the one the preferences hold. At once
/// when the game scene is already playing.
PilotTask IntoTheGame(Pilot& pilot);

}  // namespace lk::autopilot::front_end
