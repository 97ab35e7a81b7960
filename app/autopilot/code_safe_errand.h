#pragma once
#include <vector>

#include "app/autopilot/pilot.h"

namespace lk::autopilot::safe {

/// The letter's errand: walks up to the captive's letter, taps it open, reads the safe's
/// combination from the open page ("... a-b-c ..."), and taps beside the page to close it.
/// Fills `code` with the three numbers; false when no combination could be read.
PilotTask ReadTheLetter(Pilot& pilot, std::vector<int>& code);
/// The safe's errand: walks up to the safe, taps it, enters `code` on the dial with taps (the
/// first tap on the right fixes that half for turning, the left half enters the number under
/// the dial), and waits for the door to open and the view to come back.
PilotTask OpenTheSafe(Pilot& pilot, const std::vector<int>& code);

}  // namespace lk::autopilot::safe
