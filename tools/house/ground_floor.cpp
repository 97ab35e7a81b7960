// The ground floor: the hall with the stairs and both outer doors, the living room, the kitchen,
// the storeroom behind the crawlway and the landing of the cellar stairs.
#include "tools/house/furniture.h"
#include "tools/house/hiding_places.h"
#include "tools/house/house.h"
#include "tools/house/house_plan.h"
#include "tools/house/palette.h"

namespace house {

namespace {

using namespace palette;
using namespace plan;

constexpr float kTop = kGroundY + kStorey;  // ceiling
constexpr float kOuterHalf = kOuterWall / 2;

// The outer walls of this storey, one piece per room side so each room has its own finish.
void OuterWalls(Node& walls) {
    const float y0 = kGroundY, y1 = kUpperY;
    const float s = -6, n = 6, w = -8, e = 8, t = kOuterWall;
    const Opening livingSouth = Window(5), kitchenNorth = Window(-6.1f, 1.4f, 1.1f, 2.1f),
                  livingNorth = Window(5);
    const Opening kitchenWest = Window(3), livingEast = Window(-3.8f);
    Wall(walls, "SouthStoreroom", Axis::X, s, w - kOuterHalf, -5, y0, y1, t, kPlaster);
    Wall(walls, "SouthLanding", Axis::X, s, -5, -2, y0, y1, t, kPlaster);
    Wall(walls, "SouthHall", Axis::X, s, -2, 2, y0, y1, t, kHallPaper, {Door(0)});
    Wall(walls, "SouthLiving", Axis::X, s, 2, e + kOuterHalf, y0, y1, t, kHallPaper, {livingSouth});
    Wall(walls, "NorthKitchen", Axis::X, n, w - kOuterHalf, -2, y0, y1, t, kPlaster, {kitchenNorth});
    Wall(walls, "NorthHall", Axis::X, n, -2, 2, y0, y1, t, kHallPaper, {Door(0)});
    Wall(walls, "NorthLiving", Axis::X, n, 2, e + kOuterHalf, y0, y1, t, kHallPaper, {livingNorth});
    Wall(walls, "WestStoreroom", Axis::Z, w, s + kOuterHalf, 0, y0, y1, t, kPlaster);
    Wall(walls, "WestKitchen", Axis::Z, w, 0, n - kOuterHalf, y0, y1, t, kPlaster, {kitchenWest});
    Wall(walls, "EastLiving", Axis::Z, e, s + kOuterHalf, n - kOuterHalf, y0, y1, t, kHallPaper,
         {livingEast});
    Pane(walls, "PaneLivingSouth", Axis::X, s, y0, livingSouth, kNightGlass, kWindowBars);
    Pane(walls, "PaneKitchenNorth", Axis::X, n, y0, kitchenNorth, kNightGlass, kWindowBars);
    Pane(walls, "PaneLivingNorth", Axis::X, n, y0, livingNorth, kNightGlass, kWindowBars);
    Pane(walls, "PaneKitchenWest", Axis::Z, w, y0, kitchenWest, kNightGlass, kWindowBars);
    Pane(walls, "PaneLivingEast", Axis::Z, e, y0, livingEast, kNightGlass, kWindowBars);
}

void InnerWalls(Node& walls) {
    const float y0 = kGroundY, y1 = kTop, t = kInnerWall, inner = 6 - kOuterHalf;
    Wall(walls, "HallWest", Axis::Z, -2, -inner, inner, y0, y1, t, kHallPaper,
         {Door(kHallToLanding), Door(kHallToKitchen)});
    Wall(walls, "HallEast", Axis::Z, 2, -inner, inner, y0, y1, t, kHallPaper,
         {Door(kHallToLivingSouth), Door(kHallToLivingNorth)});
    // The kitchen's south wall: the crawlway's mouth at its west end.
    Wall(walls, "KitchenSouth", Axis::X, 0, -8 + kOuterHalf, -2 - t / 2, y0, y1, t, kPlaster,
         {{kCrawlway.x0, kCrawlway.x1, 0, kCrawlHeight}});
    // Between the storeroom and the landing; beside the cellar flight it reaches down to the cellar floor.
    Wall(walls, "StoreroomEast", Axis::Z, -5, -inner, kCellarLanding.z1, y0, y1, t, kPlaster,
         {Door(kLandingToStoreroom)});
    Wall(walls, "StairwellWest", Axis::Z, -5, kCellarLanding.z1, -t / 2, kCellarY, y1, t, kPlaster);
}

void Hall(Node& hall) {
    Slab(hall, "Floor", kHall, kGroundY, kSlab, kFloorboards, "Wood", Solidity::Solid);
    Stairs(hall, "Stairs", kMainStairs, Heading::North, kGroundY, kUpperY - kGroundY, 12, kDarkFloorboards,
           "Wood");
    Block(hall, "FrontDoor", Vec3(-0.7f, 0, -6.03f), Vec3(0.7f, kDoorHeight, -5.97f), kWalnut);
    Block(hall, "FrontDoorHandle", Vec3(0.45f, 1.0f, -5.97f), Vec3(0.53f, 1.06f, -5.93f), kSteel,
          Solidity::Visual);
    // The escape door to the yard, with the three indicator lamps its puzzles light.
    Block(hall, "EscapeDoor", Vec3(-0.7f, 0, 5.95f), Vec3(0.7f, kDoorHeight, 6.05f), kEscapeDoorSteel);
    for (int i = 0; i < 3; ++i) {
        const char* names[] = {"IndicatorLampA", "IndicatorLampB", "IndicatorLampC"};
        Piece(hall, names[i], Shape::Sphere, Vec3(-0.45f + 0.45f * float(i), 2.45f, 5.84f), Vec3(0.17f),
              kUnlitIndicator);
    }
    Cabinet(hall, "ShoeCabinet", Vec3(-1.6f, 0, -1.5f), 90, Vec3(1.2f, 0.8f, 0.4f), kOak);
    Placement console =
        Table(hall, "ConsoleTable", Vec3(-1.65f, 0, 4.6f), 90, Vec3(1.1f, 0.8f, 0.4f), kWalnut);
    TableLamp(hall, "ConsoleLamp", console.top + Vec3(0, 0, 0.3f));
    Piece(hall, "Clock", Shape::Box, Vec3(-1.7f, 1.0f, -0.2f), Vec3(0.35f, 2.0f, 0.45f), kWalnut,
          Solidity::Solid);
    Piece(hall, "ClockFace", Shape::Cylinder, Vec3(-1.51f, 1.65f, -0.2f), Vec3(0.26f, 0.02f, 0.26f), kLinen,
          Solidity::Visual, Vec3(0, 0, 90));
    Picture(hall, "Portrait", Vec3(-1.9f, 1.6f, 1.8f), Vec3(1, 0, 0), 0.5f, 0.65f, {0.3f, 0.22f, 0.15f, 1});
    Rug(hall, "Runner", {-0.6f, -5.2f, 0.4f, 3.8f}, kGroundY, kRug);
    // The hall's lamp hangs by the door the player comes in by; the escape door at the far end has
    // a lamp of its own over it, so it reads down the whole dark hall.
    PendantLamp(hall, "CeilingLamp", Vec3(-0.5f, kTop, -2.8f), 0.7f, true);
    PointLight(hall, "Light", Vec3(-0.5f, 1.85f, -2.8f), kWarmLight, 1.5f, 7);
    Piece(hall, "EscapeLamp", Shape::Sphere, Vec3(0, 2.62f, 5.7f), Vec3(0.16f), kBulb);
    PointLight(hall, "EscapeLight", Vec3(0, 2.45f, 5.35f), kBulbLight, 1.1f, 6);
    Marker(hall, "PlayerSpawn", Vec3(-0.4f, kSpawnLift, -4.6f), "", 0);
    Marker(hall, "TeleportPoint", Vec3(-0.4f, kSpawnLift, -2.6f), "TeleportPoint", 0);
    Marker(hall, "PatrolPoint", Vec3(-0.5f, 0, -1), "PatrolPoint");
    Marker(hall, "PatrolPoint_North", Vec3(-0.5f, 0, 4.8f), "PatrolPoint");
}

void LivingRoom(Node& room) {
    Slab(room, "Floor", kLivingRoom, kGroundY, kSlab, kFloorboards, "Wood", Solidity::Solid);
    Fireplace(room, "Fireplace", Vec3(7.6f, 0, 0), -90);
    // The fire breathes: its light swells and trembles, never below 3/4 of its strength.
    PointLight(room, "FireLight", Vec3(7.0f, 0.5f, 0), kFireLight, 1.4f, 6)
        .Add("LightFlicker")
        .Set("amount", 0.25f)
        .Set("speed", 1.3f);
    Sofa(room, "Sofa", Vec3(4.3f, 0, 0), 90, 2.0f, kSofaFabric);
    Placement coffee = Table(room, "CoffeeTable", Vec3(5.6f, 0, 0.2f), 90, Vec3(1.0f, 0.45f, 0.6f), kWalnut);
    Sofa(room, "Armchair", Vec3(6.6f, 0, 2.4f), 200, 1.0f, kSofaFabric);
    Rug(room, "Rug", {4.0f, -1.4f, 7.0f, 1.6f}, kGroundY, kRug);
    FloorLamp(room, "FloorLamp", Vec3(4.0f, 0, 1.5f));
    PointLight(room, "LampLight", Vec3(4.0f, 1.45f, 1.5f), kWarmLight, 1.6f, 8);
    Placement dining = Table(room, "DiningTable", Vec3(4.6f, 0, 4.4f), 0, Vec3(1.6f, 0.76f, 0.9f), kOak);
    Chair(room, "ChairWest", Vec3(3.5f, 0, 4.4f), 90, kOak);
    Chair(room, "ChairEast", Vec3(5.7f, 0, 4.4f), -90, kOak);
    Bookcase(room, "Bookcase", Vec3(3.6f, 0, -5.62f), 0, Vec3(1.4f, 2.0f, 0.4f), 4, kWalnut);
    HidingWardrobe(room, "Wardrobe", Vec3(7.5f, 0, -5.25f), -90, Vec3(1.1f, 2.0f, 0.6f), kWalnut);
    // Boards from the broken nursery floor above lie where a falling player lands.
    Piece(room, "FallenBoard", Shape::Box, Vec3(5.7f, 0.02f, -2.3f), Vec3(0.15f, 0.03f, 1.1f), kFloorboards,
          Solidity::Visual, Vec3(0, 25, 0));
    Picture(room, "Landscape", Vec3(2.1f, 1.6f, 1.5f), Vec3(1, 0, 0), 0.9f, 0.6f, {0.2f, 0.25f, 0.18f, 1});
    Marker(room, "ItemSpot_Key", coffee.top + Vec3(0, 0, 0.25f));
    Marker(room, "ItemSpot_Gare2", dining.top + Vec3(0.4f, 0, 0));
    Marker(room, "PatrolPoint", Vec3(3.4f, 0, -2.5f), "PatrolPoint");
}

void Kitchen(Node& room) {
    Slab(room, "Floor", kKitchen, kGroundY, kSlab, kFloorTiles, "Stone", Solidity::Solid, {kLiftShaft});
    Placement counter = Counter(room, "Counter", Vec3(-6.2f, 0, 5.55f), 180, 3.2f);
    Placement stove = Stove(room, "Stove", Vec3(-4.2f, 0, 5.5f), 180);
    Fridge(room, "Fridge", Vec3(-2.6f, 0, 5.45f), 180);
    Block(room, "Backsplash", Vec3(-7.8f, 0.9f, 5.82f), Vec3(-3.85f, 1.6f, 5.85f), kWallTiles,
          Solidity::Visual);
    Placement table = Table(room, "Table", Vec3(-4.8f, 0, 2.6f), 0, Vec3(1.4f, 0.76f, 0.9f), kOak);
    Chair(room, "ChairWest", Vec3(-5.8f, 0, 2.6f), 90, kOak);
    Chair(room, "ChairEast", Vec3(-3.8f, 0, 2.5f), -100, kOak);
    Shelf(room, "Shelf", Vec3(-7.62f, 0, 4.6f), 90, Vec3(1.0f, 1.8f, 0.35f), 4, kPaintedWood, kCardboard);
    PendantLamp(room, "CeilingLamp", Vec3(-4.8f, kTop, 2.6f), 0.8f, true);
    PointLight(room, "Light", Vec3(-4.8f, 1.8f, 2.6f), kWarmLight, 1.8f, 8);
    Marker(room, "ItemSpot_Valve2", counter.top);
    Marker(room, "ItemSpot_Gare1", table.top + Vec3(0.3f, 0, -0.1f));
    (void)stove;
    Marker(room, "PatrolPoint", Vec3(-3.5f, 0, 1.2f), "PatrolPoint");
}

// Crawling, the body sinks into its shortened capsule, so its feet, and the footsteps' look
// straight down from them, end up to half a metre below the boards, where the look would find
// the cellar's concrete or nothing. A sole under the crawl, deeper than that and only a collider
// on the default layer (neither seen, baked nor in the cellar's head room), gives the look the
// floor the crawl is on: the storeroom's boards, and the kitchen's tiles at its mouth. It spans
// from the squat zone's kitchen end to the stand zone in the storeroom, where the body is up.
void CrawlSoles(Node& room, Rect c) {
    constexpr float kSoleTop = -0.6f, kSoleThickness = 0.02f;
    const auto sole = [&](const char* name, const char* tag, float z0, float z1) {
        Node& n = room.Child(name, Vec3((c.x0 + c.x1) / 2, kSoleTop - kSoleThickness / 2, (z0 + z1) / 2));
        n.tag = tag;
        n.Add("BoxCollider").Set("size", Vec3(c.x1 - c.x0, kSoleThickness, z1 - z0));
    };
    sole("CrawlSole", "Wood", c.z0 - 2.1f, c.z1);
    sole("CrawlSole_Kitchen", "Stone", c.z1, c.z1 + 0.8f);
}

// Beyond the crawlway: low shelves, boxes and a barrel to hide in; its door to the landing is locked
// (tools/house/doors.cpp).
void Storeroom(Node& room) {
    Slab(room, "Floor", kStoreroom, kGroundY, kSlab, kDarkFloorboards, "Wood", Solidity::Solid);
    const Rect c = kCrawlway;
    Block(room, "CrawlwaySide", Vec3(c.x1, 0, c.z0),
          Vec3(c.x1 + kInnerWall, kCrawlHeight, c.z1 - kInnerWall / 2), kRawPlanks);
    // A built-in cupboard over the crawlway closes it from above.
    Block(room, "CrawlwayCupboard", Vec3(c.x0, kCrawlHeight, c.z0),
          Vec3(c.x1 + kInnerWall, kTop, c.z1 - kInnerWall / 2), kPaintedWood);
    // A body 0.9 high fits under the 1.2 ceiling; the eyes come down to 1.65 - 0.45 - its sink.
    Zone(room, "SquatZone", "SquatZone", Vec3(c.x0, 0, c.z0 - 0.2f), Vec3(c.x1, 1.8f, c.z1 + 0.7f))
        .Add("SquatZone")
        .Set("squatHeight", 0.9f)
        .Set("cameraYOffset", -0.45f);
    Zone(room, "NormalStandZone", "NormalStandZone", Vec3(c.x0, 0, c.z0 - 1.9f),
         Vec3(c.x1 + 0.2f, 2, c.z0 - 1.3f));
    CrawlSoles(room, c);
    Zone(room, "NormalStandZone_Kitchen", "NormalStandZone", Vec3(c.x0, 0, c.z1 + 1.9f),
         Vec3(c.x1 + 0.2f, 2, c.z1 + 2.6f));
    Placement shelf =
        Shelf(room, "Shelf", Vec3(-5.3f, 0, -1.6f), -90, Vec3(1.2f, 1.8f, 0.4f), 4, kRawPlanks, kCardboard);
    Crate(room, "Crate", Vec3(-6.0f, 0, -5.4f), 10, Vec3(0.7f, 0.5f, 0.6f), kRawPlanks);
    Crate(room, "SmallCrate", Vec3(-6.0f, 0.5f, -5.4f), -15, Vec3(0.45f, 0.35f, 0.4f), kCardboard);
    HidingBarrel(room, "Barrel", Vec3(-7.4f, 0, -5.4f), 45);  // out towards the room
    PendantLamp(room, "Bulb", Vec3(-6.0f, kTop, -3.8f), 0.3f, false);
    // Bright enough that the shelf and what lies on it read from the crawlway's exit.
    PointLight(room, "Light", Vec3(-6.0f, 2.3f, -3.8f), kBulbLight, 1.3f, 5);
    Marker(room, "ItemSpot_Scissors", shelf.top);
}

void Landing(Node& room) {
    Slab(room, "Floor", kCellarLanding, kGroundY, kSlab, kConcrete, "Stone", Solidity::Solid);
    Stairs(room, "CellarStairs", kCellarStairs, Heading::South, kCellarY, kGroundY - kCellarY, 11, kConcrete,
           "Stone");
    Marker(room, "PatrolPoint", Vec3(-3.5f, 0, -5.0f), "PatrolPoint");
}

}  // namespace

void BuildGroundFloor(Node& house) {
    Node& ground = house.Child("Ground");
    StoreyCeiling(ground, kTop, {kMainStairs, kFloorGap});
    Node& walls = ground.Child("Walls");
    OuterWalls(walls);
    InnerWalls(walls);
    Hall(ground.Child("Hall"));
    LivingRoom(ground.Child("LivingRoom"));
    Kitchen(ground.Child("Kitchen"));
    Storeroom(ground.Child("Storeroom"));
    Landing(ground.Child("CellarLanding"));
}

}  // namespace house
