#pragma once
#include "app/autopilot/pilot.h"

namespace lk::autopilot::wires {

/// The scissors' errand: through the crawlway from the kitchen into the storeroom (its door to
/// the landing is locked), the scissors from where they lie, and back to the kitchen with them.
PilotTask FetchScissors(Pilot& pilot);
/// With the scissors in the hand, walks within reach of the arrow trap `trapName`'s wire and taps
/// it until it is cut, from `standPoint` (a point of the way that leads to it, short of its
/// trigger).
PilotTask CutWire(Pilot& pilot, const char* trapName, Vec3 standPoint);

}  // namespace lk::autopilot::wires
