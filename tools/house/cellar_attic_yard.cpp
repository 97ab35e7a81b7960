// Below and above the two storeys: the cellar with its well, the attic under the roof, and the
// yard behind the escape door.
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

// The roof: a ridge along X over the attic, eaves on the outer walls' tops; 31° slopes.
constexpr float kRidgeY = 9.8f;
constexpr float kEaveZ = 6.3f;
constexpr float kKneeWallY = 8.3f;  // where the slope meets the attic's knee walls

}  // namespace

void BuildCellar(Node& house) {
    Node& cellar = house.Child("Cellar");
    const Rect c = kCellar;
    const float y0 = kCellarY, t = kOuterWall;
    Slab(cellar, "Floor", c, y0, kSlab, kConcrete, "Stone", Solidity::Solid, {kWell});
    // Under the kitchen and the storeroom; over the flight the landing's void rises to the ground-floor
    // ceiling.
    Slab(cellar, "Ceiling", {c.x0, 0, c.x1, c.z1}, -kSlab, 0.02f, kConcrete, "", Solidity::Visual,
         {kLiftShaft});
    Slab(cellar, "CeilingSouth", {c.x0, c.z0, kCellarStairs.x0 - 0.1f, 0}, -kSlab, 0.02f, kConcrete, "",
         Solidity::Visual);
    Node& walls = cellar.Child("Walls");
    // Up to the slabs above; beside the flight the east wall rises to the hall floor, where the hall's wall
    // goes on.
    const float under = -kSlab, half = kInnerWall / 2;
    Wall(walls, "West", Axis::Z, c.x0, c.z0 + half, c.z1 - t / 2, y0, under, t, kBrick);
    Wall(walls, "EastOfStairs", Axis::Z, c.x1, c.z0 + half, 0, y0, kGroundY, kInnerWall, kBrick);
    Wall(walls, "East", Axis::Z, c.x1, 0, c.z1 - t / 2, y0, under, kInnerWall, kBrick);
    Wall(walls, "North", Axis::X, c.z1, c.x0 - t / 2, c.x1 + half, y0, under, t, kBrick);
    Wall(walls, "South", Axis::X, c.z0 - half, c.x0 - t / 2, c.x1 + half, y0, under, kInnerWall, kBrick);
    // The well: a shaft with no bottom; whoever falls in drops out of the level.
    const Rect w = kWell;
    const float deep = -10, lip = 0.15f, rim = y0 - kSlab;  // the shaft starts under the floor slab
    Block(walls, "WellWest", Vec3(w.x0 - lip, deep, w.z0 - lip), Vec3(w.x0, rim, w.z1 + lip), kBrick);
    Block(walls, "WellEast", Vec3(w.x1, deep, w.z0 - lip), Vec3(w.x1 + lip, rim, w.z1 + lip), kBrick);
    Block(walls, "WellSouth", Vec3(w.x0, deep, w.z0 - lip), Vec3(w.x1, rim, w.z0), kBrick);
    Block(walls, "WellNorth", Vec3(w.x0, deep, w.z1), Vec3(w.x1, rim, w.z1 + lip), kBrick);

    Placement bench =
        Table(cellar, "Workbench", Vec3(-7.45f, y0, 3.0f), 90, Vec3(1.8f, 0.9f, 0.7f), kRawPlanks);
    Piece(cellar, "Vice", Shape::Box, bench.top + Vec3(0.1f, 0.08f, 0.6f), Vec3(0.15f, 0.16f, 0.25f), kIron);
    Placement rack =
        Shelf(cellar, "Rack", Vec3(-4.2f, y0, 5.6f), 180, Vec3(1.6f, 2.0f, 0.5f), 4, kIron, kCardboard);
    HidingBarrel(cellar, "Barrel", Vec3(-2.7f, y0, 5.3f), -135);  // out towards the room
    Barrel(cellar, "OldBarrel", Vec3(-3.4f, y0, 5.4f), 0.85f);
    Crate(cellar, "CrateStack", Vec3(-7.3f, y0, -0.8f), 5, Vec3(0.9f, 0.7f, 0.9f), kRawPlanks);
    Crate(cellar, "CrateTop", Vec3(-7.3f, y0 + 0.7f, -0.8f), -12, Vec3(0.6f, 0.5f, 0.6f), kCardboard);
    Crate(cellar, "Crate", Vec3(-5.7f, y0, -3.3f), 30, Vec3(0.7f, 0.6f, 0.7f), kRawPlanks);
    Crate(cellar, "Boxes", Vec3(-5.8f, y0, 1.2f), -8, Vec3(0.8f, 0.5f, 0.6f), kCardboard);
    // The boiler and its pipes along the east wall, where the valves will be fitted.
    Piece(cellar, "Boiler", Shape::Cylinder, Vec3(-2.65f, y0 + 0.9f, 2.3f), Vec3(0.8f, 1.8f, 0.8f), kRust,
          Solidity::Solid);
    Piece(cellar, "PipeUp", Shape::Cylinder, Vec3(-2.35f, y0 + 1.9f, 1.2f), Vec3(0.1f, 2.5f, 0.1f), kIron);
    Piece(cellar, "PipeAlong", Shape::Cylinder, Vec3(-2.35f, -0.5f, 3.2f), Vec3(0.1f, 4.0f, 0.1f), kIron,
          Solidity::Visual, Vec3(90, 0, 0));
    // One bulb over the foot of the stairs, the lever machine and the well; one over the bench,
    // the boiler's valves and the rack.
    PendantLamp(cellar, "StairBulb", Vec3(-5.0f, -kSlab, -0.6f), 0.3f, false);
    PointLight(cellar, "StairLight", Vec3(-5.0f, -0.7f, -0.6f), kBulbLight, 1.2f, 7);
    PendantLamp(cellar, "BenchBulb", Vec3(-4.6f, -kSlab, 3.4f), 0.4f, false);
    PointLight(cellar, "BenchLight", Vec3(-4.6f, -0.8f, 3.4f), kBulbLight, 1.3f, 7);
    Marker(cellar, "ItemSpot_RedLever", bench.top + Vec3(0, 0, -0.3f));
    Marker(cellar, "ItemSpot_Part3", rack.top);
    Marker(cellar, "PatrolPoint", Vec3(-4.6f, y0, 3.0f), "PatrolPoint");
    Marker(cellar, "PatrolPoint_South", Vec3(-6.4f, y0, -0.6f), "PatrolPoint");
}

void BuildAttic(Node& house) {
    Node& attic = house.Child("Attic");
    const Rect a = kAttic;
    Slab(attic, "Floor", {a.x0 + 0.15f, a.z0, a.x1 - 0.15f, a.z1}, kAtticY, kSlab, kAtticBoards, "Wood",
         Solidity::Solid, {kAtticHatch});
    Node& walls = attic.Child("Walls");
    Wall(walls, "KneeSouth", Axis::X, a.z0, a.x0, a.x1, kAtticY, kKneeWallY, 0.1f, kRawPlanks);
    Wall(walls, "KneeNorth", Axis::X, a.z1, a.x0, a.x1, kAtticY, kKneeWallY, 0.1f, kRawPlanks);
    // The gable ends fill the attic's whole cross-section; their corners above the slopes hide in the night.
    for (float x : {-8.0f, 8.0f})
        Block(walls, x < 0 ? "GableWest" : "GableEast", Vec3(x - 0.15f, kAtticY, a.z0 + 0.05f),
              Vec3(x + 0.15f, kRidgeY, a.z1 - 0.05f), kRawPlanks);
    // The roof planes, seen from the attic and the yard; nothing stands on them.
    const float slope = glm::degrees(std::atan2(kRidgeY - kAtticY, kEaveZ));
    const float length = std::hypot(kRidgeY - kAtticY, kEaveZ) + 0.2f;
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 mid(0, (kRidgeY + kAtticY) / 2 + 0.08f, side * kEaveZ / 2);
        Piece(walls, side < 0 ? "RoofSouth" : "RoofNorth", Shape::Box, mid, Vec3(16.7f, 0.12f, length), kRoof,
              Solidity::Visual, Vec3(side * slope, 0, 0));
    }
    Piece(walls, "RidgeBeam", Shape::Box, Vec3(0, kRidgeY - 0.25f, 0), Vec3(16, 0.2f, 0.2f), kRawPlanks);
    for (float x : {-4.0f, 0.0f, 4.0f})
        Piece(walls, "TieBeam" + std::to_string(int(x)), Shape::Box, Vec3(x, kKneeWallY - 0.1f, 0),
              Vec3(0.15f, 0.15f, 5), kRawPlanks);

    // The hatch over the hole is nailed shut: it is a puzzle of its own (content/templates/doors.yaml).
    AtticLadderTop(attic);
    Placement trunk =
        Crate(attic, "Trunk", Vec3(4.6f, kAtticY, 1.6f), 180, Vec3(1.0f, 0.55f, 0.55f), kWalnut);
    Wardrobe(attic, "Wardrobe", Vec3(-6.6f, kAtticY, 1.9f), 180, Vec3(1.2f, 1.9f, 0.6f), kPaintedWood);
    Crate(attic, "Boxes", Vec3(6.8f, kAtticY, -1.6f), 15, Vec3(0.7f, 0.6f, 0.6f), kCardboard);
    Crate(attic, "MoreBoxes", Vec3(6.0f, kAtticY, -1.9f), -10, Vec3(0.6f, 0.45f, 0.5f), kCardboard);
    Sofa(attic, "OldArmchair", Vec3(-3.5f, kAtticY, -1.6f), 20, 1.0f, kBlanket);
    PendantLamp(attic, "Bulb", Vec3(0.5f, kRidgeY - 0.35f, 0), 0.6f, false);
    PointLight(attic, "Light", Vec3(0.5f, kRidgeY - 1.1f, 0), kBulbLight, 3.0f, 12);
    // A lantern left on the trunk lights the far end, where the things worth finding are.
    TableLamp(attic, "Lantern", trunk.top + Vec3(-0.3f, 0, 0));
    PointLight(attic, "LanternLight", trunk.top + Vec3(-0.3f, 0.45f, -0.3f), kWarmLight, 1.6f, 6);
    Marker(attic, "ItemSpot_YellowLever", trunk.top + Vec3(0.2f, 0, 0));
    Marker(attic, "ItemSpot_Dynamite", Vec3(5.6f, kAtticY, -1.2f));
}

void BuildYard(Node& house) {
    Node& yard = house.Child("Yard");
    const Rect y = kYard;
    Slab(yard, "Ground", y, kGroundY, kSlab, kGrass, "Grass", Solidity::Solid);
    Node& fence = yard.Child("Fence");
    const float height = 1.8f;
    Block(fence, "North", Vec3(y.x0, 0, y.z1 - 0.05f), Vec3(y.x1, height, y.z1 + 0.05f), kRawPlanks);
    Block(fence, "West", Vec3(y.x0 - 0.05f, 0, y.z0 + 0.25f), Vec3(y.x0 + 0.05f, height, y.z1), kRawPlanks);
    Block(fence, "East", Vec3(y.x1 - 0.05f, 0, y.z0 + 0.25f), Vec3(y.x1 + 0.05f, height, y.z1), kRawPlanks);
    Piece(yard, "TreeTrunk", Shape::Cylinder, Vec3(-4.5f, 1.5f, 12), Vec3(0.4f, 3, 0.4f), kBark,
          Solidity::Solid);
    Piece(yard, "TreeCrown", Shape::Sphere, Vec3(-4.5f, 3.8f, 12), Vec3(3.2f, 2.8f, 3.2f), kFoliage);
    Block(yard, "Shed", Vec3(3.5f, 0, 12.5f), Vec3(7.5f, 2.4f, 15.5f), kRawPlanks);
    Piece(yard, "ShedRoof", Shape::Box, Vec3(5.5f, 2.55f, 14), Vec3(4.4f, 0.1f, 3.6f), kRoof,
          Solidity::Visual, Vec3(-8, 0, 0));
    // The porch lamp is dark: its bulb hangs over the escape door inside, in the hall.
    Piece(yard, "PorchLamp", Shape::Sphere, Vec3(0, 2.65f, 6.35f), Vec3(0.18f), kBulb);
    // Moonlight from high over the far fence, too far away to reach into the house.
    Piece(yard, "Moon", Shape::Sphere, Vec3(-14, 22, 40), Vec3(2.5f), kMoonGlow);
    PointLight(yard, "MoonLight", Vec3(0, 10, 19), kMoonLight, 0.8f, 13);
}

}  // namespace house
