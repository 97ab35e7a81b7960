#pragma once
#include <vector>

#include "app/autopilot/pilot.h"

namespace lk {
class ArrowTrap;
}

namespace lk::autopilot::traps {

/// Where a planned way first enters the volume of an arrow trap whose wire is still strung.
struct Crossing {
    ArrowTrap* trap = nullptr;
    Vec3 shortOf{0};  // a point of the way out of the trap's reach, its wire within the scissors'
    Vec3 beyond{0};   // a point of the way past the volume
};

/// The traps whose wires are still strung.
std::vector<ArrowTrap*> Armed(World& world);
/// The first armed trap the way through `corners` walks into; false when it meets none.
bool FirstCrossing(World& world, const std::vector<Vec3>& corners, Crossing& out);

/// Whether the scissors are in the inventory.
bool HoldsScissors(World& world);
/// Takes the scissors into the hand and taps the trap's wire, where it runs nearest, until it
/// is cut. The body stands where it is: within the scissors' reach, out of the trap's.
PilotTask Cut(Pilot& pilot, ArrowTrap& trap);
/// Without the scissors: creeps into the trap's volume until it fires, backs off out of the
/// arrow's way, and walks through to `crossing.beyond` while the launcher reloads.
PilotTask SlipPast(Pilot& pilot, const Crossing& crossing);

}  // namespace lk::autopilot::traps
