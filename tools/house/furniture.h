#pragma once
// Furniture built from primitives. Each piece is one object standing at `at` (the middle of its
// foot print on the floor) turned by `yaw` degrees, with its parts as children and one box
// collider around the whole on the obstacle layer, so it blocks walking and sight. Front faces
// look towards local +Z before the turn.
#include <string>

#include "tools/house/geometry.h"

namespace house {

/// Where things can be put down on a piece of furniture, in world coordinates.
struct Placement {
    Node* node;
    Vec3 top;  // middle of its top surface
};

Placement Table(Node& parent, const std::string& name, Vec3 at, float yaw, Vec3 size, const Surface& wood);
Node& Chair(Node& parent, const std::string& name, Vec3 at, float yaw, const Surface& wood);
Node& Bed(Node& parent, const std::string& name, Vec3 at, float yaw, float width, const Surface& blanket);
Node& Sofa(Node& parent, const std::string& name, Vec3 at, float yaw, float width, const Surface& fabric);
/// A tall cupboard with two doors; a hiding place.
Node& Wardrobe(Node& parent, const std::string& name, Vec3 at, float yaw, Vec3 size, const Surface& wood);
/// Open shelves of `levels` boards with books or jars on them; returns its second board from the top.
Placement Shelf(Node& parent, const std::string& name, Vec3 at, float yaw, Vec3 size, int levels,
                const Surface& wood, const Surface& goods);
/// A bookcase: open shelves with rows of books on the bottom and the top boards, the second from
/// the top left free for an item; returns that board.
Placement Bookcase(Node& parent, const std::string& name, Vec3 at, float yaw, Vec3 size, int levels,
                   const Surface& wood);
Placement Cabinet(Node& parent, const std::string& name, Vec3 at, float yaw, Vec3 size, const Surface& wood);
Node& Bathtub(Node& parent, const std::string& name, Vec3 at, float yaw);
Node& Toilet(Node& parent, const std::string& name, Vec3 at, float yaw);
Placement Basin(Node& parent, const std::string& name, Vec3 at, float yaw);
Placement Stove(Node& parent, const std::string& name, Vec3 at, float yaw);
Placement Counter(Node& parent, const std::string& name, Vec3 at, float yaw, float length);
Node& Fridge(Node& parent, const std::string& name, Vec3 at, float yaw);
/// A standing barrel; a hiding place.
Node& Barrel(Node& parent, const std::string& name, Vec3 at, float scale = 1);
/// A barrel 0.7 across without a lid, `height` tall, its staves seen from inside as well.
Node& OpenBarrel(Node& parent, const std::string& name, Vec3 at, float height);
Placement Crate(Node& parent, const std::string& name, Vec3 at, float yaw, Vec3 size, const Surface& s);
/// A brick fireplace with glowing embers (its light is the room's).
Node& Fireplace(Node& parent, const std::string& name, Vec3 at, float yaw);
Node& FloorLamp(Node& parent, const std::string& name, Vec3 at);
/// A small lamp standing on a surface (no collider).
Node& TableLamp(Node& parent, const std::string& name, Vec3 at);
/// A bulb hanging from the ceiling at `ceiling`, its shade `drop` below it (no collider).
Node& PendantLamp(Node& parent, const std::string& name, Vec3 ceiling, float drop, bool shaded);
/// A rug lying on the floor (no collider: footsteps hear the floor under it).
Node& Rug(Node& parent, const std::string& name, Rect area, float floorY, const Surface& s);
/// A framed picture hanging flat on a wall whose face points along `facing` (a unit axis).
Node& Picture(Node& parent, const std::string& name, Vec3 centre, Vec3 facing, float width, float height,
              Color art);

}  // namespace house
