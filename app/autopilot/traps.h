#pragma once
#include <span>
#include <vector>

#include "app/autopilot/pilot.h"
#include "engine/physics.h"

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

/// Where a way first walks into one of `volumes`: the volume's index, and how far along the way
/// (from its first corner) it enters and leaves it.
struct Entry {
    size_t volume = 0;
    float enterAt = 0, leaveAt = 0;
};
/// The first of `volumes` the way through `corners` enters, segment by segment; false when it
/// enters none. Of two met on the same segment, the one entered first along it.
bool FirstEntry(const std::vector<Vec3>& corners, std::span<const Bounds> volumes, Entry& out);
/// The point `distance` along the way from its first corner, clamped to its ends.
Vec3 PointAlong(const std::vector<Vec3>& corners, float distance);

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
