/*
 * Stands brick and iron round kLiftShaft, whose bounds are the clear inside of the shaft: its
 * walls are laid outward from that rectangle, so a change of kWall leaves the space inside as it
 * is.
 */
#include "tools/house/lift_shaft.h"

#include "tools/house/house_plan.h"
#include "tools/house/palette.h"

namespace house {

namespace {

using namespace palette;
using namespace plan;

constexpr float kWall = 0.1f;
constexpr float kOpening = 0.9f;  // wide, at each stop, centred on the shaft
constexpr float kOpeningHeight = 2.3f;
constexpr float kRail = 1.0f;  // high: above a step, below the eyes

}  // namespace

void LiftShaft(Node& house) {
    Node& shaft = house.Child("LiftShaft");
    const Rect s = kLiftShaft;
    const float bottom = kCellarY, top = kStorey;  // the cellar floor up to the kitchen ceiling
    // Fills both western corners, so South and North start at s.x0 and do not overlap it.
    Block(shaft, "West", Vec3(s.x0 - kWall, bottom, s.z0 - kWall), Vec3(s.x0, top, s.z1 + kWall), kBrick);
    Block(shaft, "South", Vec3(s.x0, bottom, s.z0 - kWall), Vec3(s.x1 + kWall, top, s.z0), kBrick);
    Block(shaft, "North", Vec3(s.x0, bottom, s.z1), Vec3(s.x1 + kWall, top, s.z1 + kWall), kBrick);
    // Runs from z 3.75 to 4.65 in a shaft from 3.6 to 4.8, leaving 0.15 of brick at either side;
    // the rails take their ends from it too, so they stay in line with the openings.
    const Opening door{s.CentreZ() - kOpening / 2, s.CentreZ() + kOpening / 2, 0, kOpeningHeight};
    const float eastX = s.x1 + kWall / 2;
    Wall(shaft, "EastCellar", Axis::Z, eastX, s.z0, s.z1, bottom, kGroundY, kWall, kBrick, {door});
    Wall(shaft, "EastKitchen", Axis::Z, eastX, s.z0, s.z1, kGroundY, top, kWall, kBrick, {door});
    for (float floor : {bottom, kGroundY})
        Block(shaft, floor < kGroundY ? "RailCellar" : "RailKitchen", Vec3(s.x1, floor, door.from),
              Vec3(s.x1 + kWall, floor + kRail, door.to), kIron);
}

}  // namespace house
