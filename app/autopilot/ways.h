#pragma once
#include "app/autopilot/pilot.h"

namespace lk {
class ArrowTrap;
}

namespace lk::autopilot::ways {

/// The parts of the house the walkable mesh does not join: the storeroom behind the crawlway
/// (its door stays locked) and the attic above the hatch. The house's safe zones mark both.
enum class Region { House, Storeroom, Attic };
Region RegionOf(World& world, Vec3 point);
/// Where the way into `region` starts on the house's floor: the crawlway's kitchen end, the
/// attic ladder's foot. False for the house itself or when the house lacks the way.
bool EntranceOf(World& world, Region region, Vec3& entrance);

/// Goes to within `radius` of `goal` wherever it lies, the way a player would: through the
/// crawlway into or out of the storeroom, up or down the attic ladder (the hatch opened first
/// with the scissors), and past every armed arrow trap on the way: its wire cut when the
/// scissors are in the inventory, else its arrow drawn and the cooldown slipped through. Leaves
/// the scissors in the hand after a cut: an errand that carries something takes it back.
PilotTask GoTo(Pilot& pilot, Vec3 goal, float radius, float timeout = 150);

/// With the scissors in the inventory, cuts the wire of every armed arrow trap, the nearest
/// first.
PilotTask CutEveryWire(Pilot& pilot);

}  // namespace lk::autopilot::ways
