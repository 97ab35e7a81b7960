#pragma once
#include "app/autopilot/pilot.h"

namespace lk::autopilot::attic {

/// The attic's errand: the scissors carried into the hatch wire's volume at the ladder's foot
/// (which cuts the wire and opens the hatch), a tap on the ladder to climb it, the yellow lever
/// picked up where it lies upstairs, and a tap on the handholds at the ladder's top to climb back
/// down. The lever is left in the inventory for the lever machine.
PilotTask FetchTheYellowLever(Pilot& pilot);

}  // namespace lk::autopilot::attic
