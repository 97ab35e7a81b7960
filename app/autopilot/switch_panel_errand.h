#pragma once
#include <vector>

#include "app/autopilot/pilot.h"

namespace lk::autopilot::panel {

/// The clue's errand: walks up to the card over the bedroom's bed, taps it open, notes which of
/// its six marks are lit (left to right, the switches' numbers), and taps beside it to close it.
PilotTask ReadTheClue(Pilot& pilot, std::vector<int>& switches);
/// The panel's errand: walks up to the kitchen's switch panel, taps its cover open and taps each
/// noted switch on, until the panel takes the combination.
PilotTask SetTheSwitches(Pilot& pilot, const std::vector<int>& switches);

}  // namespace lk::autopilot::panel
