// The upper floor: the dark corridor round the stairwell with the attic ladder, the bedroom, the
// nursery with its broken floor, the bathroom and the study.
#include "tools/house/furniture.h"
#include "tools/house/hiding_places.h"
#include "tools/house/house.h"
#include "tools/house/house_plan.h"
#include "tools/house/ladders.h"
#include "tools/house/palette.h"

namespace house {

namespace {

using namespace palette;
using namespace plan;

constexpr float kFloor = kUpperY;
// 5.8, the underside of the ceiling; the 0.2 up to kAtticY is the attic's slab.
constexpr float kTop = kUpperY + kStorey;
// Room rectangles end on wall centre lines, so an outer wall at 6 has its inner face at 6 - 0.15 =
// 5.85.
constexpr float kOuterHalf = kOuterWall / 2;

// These walls rise to the attic floor at 6, not to the ceiling at 5.8, and so close the storey at
// the slab's edge as well. South and north runs reach 0.15 past the corner, to 8.15, while west
// and east runs stop at the inner faces, 5.85, so no corner is built twice. Each side is split by
// room, which lets the bathroom have tiles and the rest paper.
void OuterWalls(Node& walls) {
    const float y0 = kFloor, y1 = kAtticY, t = kOuterWall;
    // The first number is the window's middle along its wall: -5 is halfway between -8 and -2. The
    // openings have names because each is used twice, to cut the wall and to glaze it.
    const Opening study = Window(-5), corridorS = Window(0, 0.8f, 1.0f, 2.1f), nursery = Window(5);
    const Opening bathroom = Window(-5, 0.8f, 1.4f, 2.2f), corridorN = Window(0, 0.8f, 1.0f, 2.1f),
                  bedroom = Window(5);
    const Opening bedroomEast = Window(1.2f);
    Wall(walls, "SouthStudy", Axis::X, -6, -8 - kOuterHalf, -2, y0, y1, t, kUpperPaper, {study});
    Wall(walls, "SouthCorridor", Axis::X, -6, -2, 2, y0, y1, t, kUpperPaper, {corridorS});
    Wall(walls, "SouthNursery", Axis::X, -6, 2, 8 + kOuterHalf, y0, y1, t, kUpperPaper, {nursery});
    Wall(walls, "NorthBathroom", Axis::X, 6, -8 - kOuterHalf, -2, y0, y1, t, kWallTiles, {bathroom});
    Wall(walls, "NorthCorridor", Axis::X, 6, -2, 2, y0, y1, t, kUpperPaper, {corridorN});
    Wall(walls, "NorthBedroom", Axis::X, 6, 2, 8 + kOuterHalf, y0, y1, t, kUpperPaper, {bedroom});
    Wall(walls, "WestStudy", Axis::Z, -8, -6 + kOuterHalf, 0, y0, y1, t, kUpperPaper);
    Wall(walls, "WestBathroom", Axis::Z, -8, 0, 6 - kOuterHalf, y0, y1, t, kWallTiles);
    Wall(walls, "EastNursery", Axis::Z, 8, -6 + kOuterHalf, 0, y0, y1, t, kUpperPaper);
    Wall(walls, "EastBedroom", Axis::Z, 8, 0, 6 - kOuterHalf, y0, y1, t, kUpperPaper, {bedroomEast});
    // A pane must get the same axis, wall line and opening as its wall above, or glass and hole
    // part company.
    Pane(walls, "PaneStudy", Axis::X, -6, kFloor, study, kNightGlass, kWindowBars);
    Pane(walls, "PaneCorridorSouth", Axis::X, -6, kFloor, corridorS, kNightGlass, kWindowBars);
    Pane(walls, "PaneNursery", Axis::X, -6, kFloor, nursery, kNightGlass, kWindowBars);
    Pane(walls, "PaneBathroom", Axis::X, 6, kFloor, bathroom, kNightGlass, kWindowBars);
    Pane(walls, "PaneCorridorNorth", Axis::X, 6, kFloor, corridorN, kNightGlass, kWindowBars);
    Pane(walls, "PaneBedroom", Axis::X, 6, kFloor, bedroom, kNightGlass, kWindowBars);
    Pane(walls, "PaneBedroomEast", Axis::Z, 8, kFloor, bedroomEast, kNightGlass, kWindowBars);
}

// Inner walls stop at the ceiling, 5.8, and at the outer walls' inner faces. The two corridor
// walls run the whole length of the house; the cross walls at z = 0 butt against their faces, at x
// = -2.1 and 2.1, instead of running into them.
void InnerWalls(Node& walls) {
    const float y0 = kFloor, y1 = kTop, t = kInnerWall, inner = 6 - kOuterHalf;
    // Doorways come from the plan's constants, which the bathroom's tiles use again; move a door
    // there, not here.
    Wall(walls, "CorridorWest", Axis::Z, -2, -inner, inner, y0, y1, t, kUpperPaper,
         {Door(kCorridorToStudy), Door(kCorridorToBathroom)});
    Wall(walls, "CorridorEast", Axis::Z, 2, -inner, inner, y0, y1, t, kUpperPaper,
         {Door(kCorridorToNursery), Door(kCorridorToBedroom)});
    Wall(walls, "StudyNorth", Axis::X, 0, -8 + kOuterHalf, -2 - t / 2, y0, y1, t, kUpperPaper);
    Wall(walls, "NurseryNorth", Axis::X, 0, 2 + t / 2, 8 - kOuterHalf, y0, y1, t, kUpperPaper);
}

void Corridor(Node& room) {
    Slab(room, "Floor", kCorridor, kFloor, kSlab, kFloorboards, "Wood", Solidity::Solid, {kMainStairs});
    // A panelled balustrade round the stairwell.
    const Rect s = kMainStairs;
    // Only two sides need a rail: on the east the well ends at x = 1.9, the face of the corridor
    // wall, and the north end stays open because the stairs climb north and are left there. This
    // side starts 0.06 early to fill the corner with the end piece.
    Block(room, "BalustradeSide", Vec3(s.x0 - 0.06f, kFloor, s.z0 - 0.06f), Vec3(s.x0, kFloor + 1.0f, s.z1),
          kWalnut);
    Block(room, "BalustradeEnd", Vec3(s.x0, kFloor, s.z0 - 0.06f), Vec3(s.x1, kFloor + 1.0f, s.z0), kWalnut);
    AtticLadder(room);
    Placement cabinet =
        Cabinet(room, "SideCabinet", Vec3(-1.68f, kFloor, 1.4f), 90, Vec3(0.9f, 0.8f, 0.4f), kOak);
    // x = -1.9 is the room-side face of the west wall: -2 plus half of 0.2.
    Picture(room, "Photograph", Vec3(-1.9f, kFloor + 1.6f, -0.5f), Vec3(1, 0, 0), 0.4f, 0.5f,
            {0.25f, 0.25f, 0.22f, 1});
    Rug(room, "Runner", {-1.1f, -5.0f, -0.1f, 5.0f}, kFloor, kBlueRug);
    // The moon through the north window lights the corridor faintly as far as the hatch and the
    // ladder under it.
    PointLight(room, "MoonGlow", Vec3(-0.7f, kFloor + 1.9f, 0.2f), kColdLight, 1.4f, 7);
    // Placed from the cabinet's own top, so the spot follows if the cabinet is moved or resized.
    Marker(room, "ItemSpot_Gare3", cabinet.top);
    Marker(room, "PatrolPoint", Vec3(-0.6f, kFloor, -4.2f), "PatrolPoint");
    // Named apart from the other point because paths go by name, and FindPath would stop at the
    // first of two alike.
    Marker(room, "PatrolPoint_North", Vec3(-0.5f, kFloor, 5.0f), "PatrolPoint");
}

void Bedroom(Node& room) {
    Slab(room, "Floor", kBedroom, kFloor, kSlab, kFloorboards, "Wood", Solidity::Solid);
    Bed(room, "Bed", Vec3(6.8f, kFloor, 3.6f), -90, 1.6f, kBlanket);
    // Built before the lamp, the light and the item spot, which all take their places from its
    // top; lamp and item stand 0.1 to either side of the middle.
    Placement bedside =
        Cabinet(room, "BedsideTable", Vec3(7.55f, kFloor, 5.0f), -90, Vec3(0.45f, 0.55f, 0.4f), kWalnut);
    TableLamp(room, "BedsideLamp", bedside.top + Vec3(0, 0, 0.1f));
    PointLight(room, "Light", bedside.top + Vec3(-0.2f, 0.4f, 0.1f), kWarmLight, 0.8f, 6);
    // Half of the 0.6 depth puts the back at z = 0.12, just clear of the wall's face at 0.1. The
    // doors face north, and whoever leaves is put at z = 0.42 + 0.3 + 0.55 = 1.27, so keep
    // furniture off that spot.
    HidingWardrobe(room, "Wardrobe", Vec3(3.1f, kFloor, 0.42f), 0, Vec3(1.2f, 2.1f, 0.6f), kWalnut);
    Cabinet(room, "Dresser", Vec3(6.7f, kFloor, 5.6f), 180, Vec3(1.2f, 0.9f, 0.45f), kWalnut);
    Rug(room, "Rug", {4.8f, 2.0f, 6.2f, 5.2f}, kFloor, kBlueRug);
    // 0.01 in front of the wall's face at z = 0.1, looking north into the room.
    Picture(room, "Painting", Vec3(5.5f, kFloor + 1.7f, 0.11f), Vec3(0, 0, 1), 0.8f, 0.55f,
            {0.35f, 0.3f, 0.2f, 1});
    Marker(room, "ItemSpot_Part2", bedside.top + Vec3(0, 0, -0.1f));
    Marker(room, "PatrolPoint", Vec3(4.4f, kFloor, 2.5f), "PatrolPoint");
}

void Nursery(Node& room) {
    // The hole is cut in the solid slab itself, so nothing in this floor holds a body up over
    // kFloorGap.
    Slab(room, "Floor", kNursery, kFloor, kSlab, kFloorboards, "Wood", Solidity::Solid, {kFloorGap});
    const Rect g = kFloorGap;
    // Splintered boards round the hole, lying on the floor, not across it.
    Piece(room, "SplinterWest", Shape::Box, Vec3(g.x0 - 0.1f, kFloor + 0.02f, g.CentreZ()),
          Vec3(0.12f, 0.03f, 1.0f), kDarkFloorboards, Solidity::Visual, Vec3(0, 8, 0));
    // Centred 0.02 up and 0.03 thick, the board has its underside 0.005 above the floor, so the
    // two faces do not coincide and flicker.
    Piece(room, "SplinterNorth", Shape::Box, Vec3(g.CentreX(), kFloor + 0.02f, g.z1 + 0.12f),
          Vec3(0.9f, 0.03f, 0.12f), kDarkFloorboards, Solidity::Visual, Vec3(0, -6, 0));
    Bed(room, "Bed", Vec3(6.8f, kFloor, -5.0f), -90, 0.9f, kChildBlanket);
    // Made by Wardrobe, not HidingWardrobe, so it does not get the hiding points and interaction
    // the bedroom's has.
    Wardrobe(room, "Wardrobe", Vec3(2.42f, kFloor, -4.0f), 90, Vec3(1.0f, 1.8f, 0.55f), kPaintedWood);
    Placement toys =
        Crate(room, "ToyBox", Vec3(3.4f, kFloor, -5.5f), 0, Vec3(0.8f, 0.45f, 0.45f), kPaintedWood);
    TableLamp(room, "NightLamp", toys.top + Vec3(0.2f, 0, 0));
    PointLight(room, "Light", toys.top + Vec3(0.2f, 0.4f, 0.2f), kWarmLight, 0.5f, 5);
    Rug(room, "Rug", {3.0f, -4.6f, 4.6f, -3.2f}, kFloor, kRug);
    Marker(room, "ItemSpot_BlueLever", Vec3(4.4f, kFloor, -5.3f));
    // 1.4 west of the hole's edge at x = 5; keep it on whole floor.
    Marker(room, "PatrolPoint", Vec3(3.6f, kFloor, -2.3f), "PatrolPoint");
}

void Bathroom(Node& room) {
    Slab(room, "Floor", kBathroom, kFloor, kSlab, kFloorTiles, "Stone", Solidity::Solid);
    // Tiles to shoulder height on the inner walls (the outer ones are tiled through).
    Wall(room, "TilesEast", Axis::Z, -2.12f, 0.1f, 5.85f, kFloor, kFloor + 1.5f, 0.03f, kWallTiles,
         {Door(kCorridorToBathroom)});
    // 0.03 thick round z = 0.12, the tiles start at 0.105, a hair in front of the wall's face at
    // 0.1. They run from the west wall's inner face, -7.85, to the corridor wall's, -2.1.
    Wall(room, "TilesSouth", Axis::X, 0.12f, -7.85f, -2.1f, kFloor, kFloor + 1.5f, 0.03f, kWallTiles);
    Bathtub(room, "Bathtub", Vec3(-7.4f, kFloor, 4.75f), 0);
    Toilet(room, "Toilet", Vec3(-5.0f, kFloor, 5.45f), 180);
    Basin(room, "Basin", Vec3(-3.3f, kFloor, 5.6f), 180);
    Cabinet(room, "LaundryCabinet", Vec3(-7.6f, kFloor, 1.2f), 90, Vec3(0.8f, 0.9f, 0.45f), kPaintedWood);
    PendantLamp(room, "Bulb", Vec3(-5.0f, kTop, 3.0f), 0.3f, false);
    // Shares the lamp's x and z, so the light seems to come from it; move both together.
    PointLight(room, "Light", Vec3(-5.0f, kTop - 0.5f, 3.0f), kColdLight, 0.45f, 6);
    Marker(room, "ItemSpot_Valve1", Vec3(-6.6f, kFloor, 3.6f));
    Marker(room, "PatrolPoint", Vec3(-4.4f, kFloor, 2.4f), "PatrolPoint");
}

void Study(Node& room) {
    Slab(room, "Floor", kStudy, kFloor, kSlab, kDarkFloorboards, "Wood", Solidity::Solid);
    Placement desk = Table(room, "Desk", Vec3(-5.0f, kFloor, -5.4f), 180, Vec3(1.4f, 0.76f, 0.7f), kWalnut);
    Chair(room, "Chair", Vec3(-5.0f, kFloor, -4.7f), 180, kWalnut);
    // The offsets follow the room's axes, not the desk's: though the desk is turned by 180, -0.5
    // is still west. The light below repeats that -0.5 to stay over the lamp.
    TableLamp(room, "DeskLamp", desk.top + Vec3(-0.5f, 0, 0.1f));
    PointLight(room, "Light", desk.top + Vec3(-0.5f, 0.45f, 0.3f), kWarmLight, 0.8f, 6);
    Bookcase(room, "Bookcase", Vec3(-7.62f, kFloor, -2.2f), 90, Vec3(1.4f, 2.2f, 0.4f), 4, kWalnut);
    Sofa(room, "Armchair", Vec3(-3.0f, kFloor, -1.0f), 200, 1.0f, kSofaFabric);
    Rug(room, "Rug", {-6.2f, -4.2f, -3.8f, -1.6f}, kFloor, kRug);
    // 0.8 east of the lamp and 0.4 inside the edge of the 1.4 wide top.
    Marker(room, "ItemSpot_Part1", desk.top + Vec3(0.3f, 0, 0));
    Marker(room, "PatrolPoint", Vec3(-4.2f, kFloor, -2.6f), "PatrolPoint");
}

}  // namespace

// The storey, its walls and its rooms are all nodes at the origin, so positions in the functions
// above are house coordinates and can use the plan's numbers directly. Node names become paths,
// such as House/Upper/Bedroom/Wardrobe/InsidePoint, which WireHidingPlacePoints writes once the
// house is finished; moving a hiding place to another room before that needs no other change.
void BuildUpperFloor(Node& house) {
    Node& upper = house.Child("Upper");
    // The hole matches the hatch under which the corridor's ladder stands, its rails passing
    // through to the attic.
    StoreyCeiling(upper, kTop, {kAtticHatch});
    Node& walls = upper.Child("Walls");
    OuterWalls(walls);
    InnerWalls(walls);
    Corridor(upper.Child("Corridor"));
    Bedroom(upper.Child("Bedroom"));
    Nursery(upper.Child("Nursery"));
    Bathroom(upper.Child("Bathroom"));
    Study(upper.Child("Study"));
}

}  // namespace house
