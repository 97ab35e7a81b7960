// Walking the house with a player-sized controller: every room from the spawn point, the
// crawlway squatting, the falls through the nursery floor and down the cellar well, and the
// sizes the enemy and the controller need (doorways, steps).
#include <cmath>

#include "house_fixture.h"

namespace house::test {
namespace {

using namespace plan;

// Routes from the spawn point in the hall along free floor (docs/house.md), ending in the room.
struct Route {
    const char* room;
    std::vector<Vec3> points;
    float floorY;
};
const Vec3 kToStairs{1.3f, 0, -0.3f}, kStairsTop{1.3f, kUpperY, 4.6f}, kCorridorNorth{0.1f, kUpperY, 4.6f};

const Route kRoutes[] = {
    {"Kitchen", {{-0.8f, 0, 2.7f}, {-2.8f, 0, 2.7f}, {-3.2f, 0, 1.2f}}, kGroundY},
    {"LivingRoom", {{0.2f, 0, -3.7f}, {3.4f, 0, -3.7f}, {3.4f, 0, -2.5f}}, kGroundY},
    {"Cellar",
     {{-1.0f, 0, -4.8f}, {-3.5f, 0, -4.8f}, {-3.5f, 0, -4.0f}, {-3.5f, 0, 0.3f}, {-4.6f, 0, 3.0f}},
     kCellarY},
    {"Bedroom", {kToStairs, kStairsTop, {3.0f, 0, 5.0f}, {4.4f, 0, 2.5f}}, kUpperY},
    {"Nursery",
     {kToStairs, kStairsTop, kCorridorNorth, {0.1f, 0, -1.1f}, {3.0f, 0, -1.1f}, {3.6f, 0, -2.3f}},
     kUpperY},
    {"Bathroom",
     {kToStairs, kStairsTop, kCorridorNorth, {-0.5f, 0, 2.7f}, {-3.0f, 0, 2.7f}, {-4.4f, 0, 2.4f}},
     kUpperY},
    {"Study",
     {kToStairs, kStairsTop, kCorridorNorth, {0.1f, 0, -3.7f}, {-3.0f, 0, -3.7f}, {-4.2f, 0, -2.6f}},
     kUpperY},
};

TEST_F(HouseScene, EveryRoomIsWalkedToFromTheSpawnPoint) {
    for (const Route& route : kRoutes) {
        lk::CharacterController& w = Walker(Named("PlayerSpawn").Position());
        EXPECT_TRUE(WalkTo(w, route.points)) << route.room << ": " << Where(w);
        const Vec3 at = w.Object().Position();
        // Standing on the room's floor: its top, give or take the controller's skin.
        EXPECT_NEAR(at.y, route.floorY, 0.05f) << route.room;
        lk::SceneObject* floor = FloorBelow(at + Vec3(0, 0.5f, 0));
        ASSERT_NE(floor, nullptr) << route.room;
        EXPECT_NE(floor->Path().find(route.room), std::string::npos)
            << route.room << " ends on " << floor->Path();
    }
}

TEST_F(HouseScene, TheCrawlwayIsPassedOnlySquattingBetweenItsZones) {
    lk::CharacterController& w = Walker(Named("PlayerSpawn").Position());
    ASSERT_TRUE(WalkTo(w, {{-0.8f, 0, 2.7f}, {-2.8f, 0, 2.7f}, {-2.8f, 0, 1.3f}, {-7.35f, 0, 1.3f}}))
        << Where(w);
    const Vec3 beyond{-7.35f, 0, kCrawlway.z0 - 1.6f};
    EXPECT_FALSE(WalkTo(w, {beyond})) << "a standing body passed the crawlway";
    // Stopped by the wall over the 1.2-high mouth: its face is half a wall from the line z = 0.
    EXPECT_NEAR(w.Object().Position().z, kCrawlway.z1 + kInnerWall / 2 + w.radius, 0.05f);
    lk::Collider* inside[4];
    const int n = physics().OverlapSphere(w.Object().Position() + Vec3(0, 0.5f, 0), 0.1f, inside,
                                          world().Layers().GetMask({"IgnoreRaycast"}));
    ASSERT_EQ(n, 1) << "one zone only here";
    EXPECT_EQ(inside[0]->Object().Tag(), "SquatZone");
    // Squatting to 1.0 (the capsule from the feet up to 1.0), the body gets through.
    w.height = 1;
    w.center = {0, 0.5f, 0};
    EXPECT_TRUE(WalkTo(w, {beyond})) << Where(w);
    const Vec3 out = w.Object().Position();
    lk::SceneObject& stand = Named("NormalStandZone");
    EXPECT_EQ(stand.Tag(), "NormalStandZone");
    EXPECT_NEAR(out.z, stand.Position().z, 0.3f) << "the exit leads into the stand zone";
    // Room to stand: nothing above the stand zone lower than a standing body.
    lk::RaycastHit hit;
    EXPECT_FALSE(physics().Raycast({out + Vec3(0, 0.05f, 0), {0, 1, 0}}, 2.2f, hit, lk::kAllLayers,
                                   lk::QueryTriggerInteraction::Ignore));
    w.height = 2;
    w.center = {0, 1, 0};
    EXPECT_TRUE(WalkTo(w, {{-5.9f, 0, -4.2f}})) << Where(w);
    lk::SceneObject* floor = FloorBelow(w.Object().Position() + Vec3(0, 0.5f, 0));
    ASSERT_NE(floor, nullptr);
    EXPECT_NE(floor->Path().find("Storeroom"), std::string::npos) << floor->Path();
}

TEST_F(HouseScene, TheCrawlSoundsOfTheFloorItCrossesThoughTheFeetSinkBelowIt) {
    // Squatting to 0.9 from 2 about the capsule's centre, the feet sink up to 0.55 below the
    // boards; the footsteps look straight down from there, on every layer but IgnoreRaycast.
    const lk::LayerMask footstepRay = lk::kAllLayers & ~world().Layers().GetMask({"IgnoreRaycast"});
    const float x = (kCrawlway.x0 + kCrawlway.x1) / 2;
    for (float z = kCrawlway.z1 + 0.6f; z > kCrawlway.z0 - 1.9f; z -= 0.25f) {
        for (const float sink : {0.3f, 0.55f}) {
            lk::RaycastHit hit;
            ASSERT_TRUE(physics().Raycast({{x, kGroundY - sink, z}, {0, -1, 0}}, 3, hit, footstepRay,
                                          lk::QueryTriggerInteraction::Ignore))
                << z;
            // The storeroom's boards south of the kitchen wall's line, the kitchen's tiles north of it.
            EXPECT_EQ(hit.object->Tag(), z < kCrawlway.z1 ? "Wood" : "Stone")
                << "z " << z << " sunk " << sink;
        }
    }
}

TEST_F(HouseScene, TheNurseryFloorGapDropsIntoTheLivingRoom) {
    lk::CharacterController& w = Walker({kFloorGap.CentreX(), kUpperY + 0.05f, kFloorGap.CentreZ()});
    Fall(w, 1);  // 3 units at 9.81 per second take 0.31 s
    EXPECT_NEAR(w.Object().Position().y, kGroundY, 0.05f);
    lk::SceneObject* floor = FloorBelow(w.Object().Position() + Vec3(0, 0.5f, 0));
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->Path(), "House/Ground/LivingRoom/Floor");
    EXPECT_EQ(floor->Tag(), "Wood");
}

TEST_F(HouseScene, TheCellarWellDropsBelowTheTeleportHeight) {
    const Route& cellar = kRoutes[2];
    lk::CharacterController& w = Walker(Named("PlayerSpawn").Position());
    ASSERT_TRUE(WalkTo(w, cellar.points)) << Where(w);
    ASSERT_TRUE(WalkTo(w, {{-6.4f, 0, -0.6f}, {kWell.CentreX(), 0, kWell.CentreZ()}})) << Where(w);
    Fall(w, 1);  // past -4 within 0.13 s of leaving the cellar floor at -2.75
    EXPECT_LT(w.Object().Position().y, -4);
    // Where the fallen body is put back: on the hall floor.
    lk::SceneObject& back = Named("TeleportPoint");
    EXPECT_EQ(back.Tag(), "TeleportPoint");
    float drop = 0;
    lk::SceneObject* floor = FloorBelow(back.Position() + Vec3(0, 0.5f, 0), &drop);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->Path(), "House/Ground/Hall/Floor");
    EXPECT_NEAR(drop, 0.5f + kSpawnLift, 1e-3f);
}

TEST_F(HouseScene, TheEscapeDoorShutsTheYardOff) {
    lk::CharacterController& w = Walker({0, 0.05f, 4.8f});
    EXPECT_FALSE(WalkTo(w, {{0, 0, 8}})) << "walked through the escape door";
    lk::SceneObject& door = Named("EscapeDoor");
    door.SetActive(false);
    EXPECT_TRUE(WalkTo(w, {{0, 0, 8}})) << Where(w);
    door.SetActive(true);
    lk::SceneObject* ground = FloorBelow(w.Object().Position() + Vec3(0, 0.5f, 0));
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->Tag(), "Grass");
}

// The enemy needs 1.2 across and 2.2 up in every doorway.
struct Doorway {
    const char* name;
    Vec3 centre;  // on the floor, in the middle of the wall
};
const Doorway kDoorways[] = {
    {"hall to landing", {-2, kGroundY, kHallToLanding}},
    {"hall to kitchen", {-2, kGroundY, kHallToKitchen}},
    {"hall to living room (south)", {2, kGroundY, kHallToLivingSouth}},
    {"hall to living room (north)", {2, kGroundY, kHallToLivingNorth}},
    {"corridor to study", {-2, kUpperY, kCorridorToStudy}},
    {"corridor to bathroom", {-2, kUpperY, kCorridorToBathroom}},
    {"corridor to nursery", {2, kUpperY, kCorridorToNursery}},
    {"corridor to bedroom", {2, kUpperY, kCorridorToBedroom}},
};

TEST_F(HouseScene, DoorwaysLetTheEnemyThrough) {
    lk::RaycastHit hit;
    auto clear = [&](Vec3 from, Vec3 direction, float reach) {
        return !physics().Raycast({from, direction}, reach, hit, lk::kAllLayers,
                                  lk::QueryTriggerInteraction::Ignore);
    };
    for (const Doorway& d : kDoorways) {
        // The walls run along Z here, so the doorway's width lies along Z.
        for (float h : {0.3f, 1.2f, 2.15f}) {
            const Vec3 at = d.centre + Vec3(0, h, 0);
            EXPECT_TRUE(clear(at, {0, 0, 1}, 0.6f) && clear(at, {0, 0, -1}, 0.6f))
                << d.name << " at height " << h;
        }
        EXPECT_TRUE(clear(d.centre + Vec3(0, 0.05f, 0), {0, 1, 0}, 2.15f)) << d.name;
    }
}

// Flights: the floor under their middle line rises by at most one step offset between samples
// 2 cm apart, and no steeper than 45° overall.
struct Flight {
    const char* name;
    Vec3 low, high;  // the middle line on the floors at its foot and at its head
};
const Flight kFlights[] = {
    {"main stairs", {1.3f, kGroundY, kMainStairs.z0 - 0.2f}, {1.3f, kUpperY, kMainStairs.z1 + 0.2f}},
    {"cellar stairs", {-3.5f, kCellarY, kCellarStairs.z1 + 0.2f}, {-3.5f, kGroundY, kCellarStairs.z0 - 0.2f}},
};

TEST_F(HouseScene, StairsClimbInStepsTheControllerTakes) {
    for (const Flight& f : kFlights) {
        const Vec3 along = f.high - f.low;
        const int samples = int(std::hypot(along.x, along.z) / 0.02f);
        float last = f.low.y;
        float highestStep = 0;
        for (int i = 0; i < samples; ++i) {
            // From a head's height over the straight line, under any slab above the flight; between
            // the 2 cm marks, since a ray down the seam of two abutting boxes meets neither.
            const Vec3 p = f.low + along * ((float(i) + 0.5f) / float(samples)) + Vec3(0, 1, 0);
            float drop = 0;
            ASSERT_NE(FloorBelow(p, &drop), nullptr) << f.name;
            const float y = p.y - drop;
            highestStep = std::max(highestStep, y - last);
            last = y;
        }
        EXPECT_LE(highestStep, 0.3f) << f.name;
        EXPECT_NEAR(last, f.high.y, 1e-3f) << f.name;  // and ends on the upper floor
        // Rise over run of the steps themselves.
        const Rect r = f.low.y == kGroundY ? kMainStairs : kCellarStairs;
        EXPECT_LT((f.high.y - f.low.y) / (r.z1 - r.z0), 1.0f) << f.name;
    }
}

}  // namespace
}  // namespace house::test
