#pragma once
// The hiding places of the house: wardrobes and barrels the player can hide in, each carrying its
// LockerInteraction with its inside and outside points, and the safe zones where the enemy can
// neither see nor reach the player. A hiding wardrobe is built of boards, so the view from inside
// shows its walls and, through the crack between its doors, the room. One box collider round each,
// on the obstacle layer, blocks walking, sight and the navigation mesh as the solid pieces did.
#include <string>

#include "tools/house/geometry.h"

namespace house {

/// A wardrobe to hide in, its doors facing local +Z; size as Wardrobe's.
Node& HidingWardrobe(Node& parent, const std::string& name, Vec3 at, float yaw, Vec3 size,
                     const Surface& wood);
/// A barrel to hide in (Barrel at scale 1); the player comes out `yaw` degrees from +Z.
Node& HidingBarrel(Node& parent, const std::string& name, Vec3 at, float yaw);
/// The safe zones: the storeroom beyond the crawlway and the attic.
void BuildSafeZones(Node& house);
/// Fills each hiding place's references to its own inside and outside points with their paths from
/// the scene root; call on the finished house.
void WireHidingPlacePoints(Node& house);

}  // namespace house
