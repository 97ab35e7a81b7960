// What the game scene's house holds: a clean load, tagged floors, walls that block on the
// obstacle layer, the markers later systems look up, and a draw budget a phone can carry.
#include <set>

#include "engine/render.h"
#include "game/puzzles/hatch.h"
#include "house_fixture.h"

namespace house::test {
namespace {

using namespace plan;

TEST_F(HouseScene, LoadsWithoutWarningsOrErrors) {
    for (const lk::Log::Line& line : loadLines_)
        EXPECT_EQ(line.level, lk::LogLevel::Info) << line.message;
}

// Free floor in every room (docs/house.md), and the footstep kind its floor is tagged with.
struct FloorSample {
    const char* room;
    Vec3 point;
    const char* tag;
};
const FloorSample kFloors[] = {
    {"Hall", {-0.5f, kGroundY, -1}, "Wood"},
    {"LivingRoom", {3.4f, kGroundY, -2.5f}, "Wood"},
    {"Kitchen", {-3.5f, kGroundY, 1.2f}, "Stone"},
    {"Storeroom", {-5.9f, kGroundY, -4.2f}, "Wood"},
    {"CellarLanding", {-3.5f, kGroundY, -5}, "Stone"},
    {"Cellar", {-4.6f, kCellarY, 3}, "Stone"},
    {"Corridor", {-0.6f, kUpperY, -4.2f}, "Wood"},
    {"Bedroom", {4.4f, kUpperY, 2.5f}, "Wood"},
    {"Nursery", {3.6f, kUpperY, -2.3f}, "Wood"},
    {"Bathroom", {-4.4f, kUpperY, 2.4f}, "Stone"},
    {"Study", {-4.2f, kUpperY, -2.6f}, "Wood"},
    {"Attic", {0, kAtticY, 1}, "Wood"},
    {"Yard", {0, kGroundY, 11}, "Grass"},
    {"Stairs", {1.3f, 1.5f, 2.3f}, "Wood"},
    {"CellarStairs", {-3.5f, -1.25f, -2.0f}, "Stone"},
};

TEST_F(HouseScene, FloorsCarryTheTagOfTheirFootsteps) {
    for (const FloorSample& f : kFloors) {
        float drop = 0;
        lk::SceneObject* floor = FloorBelow(f.point + Vec3(0, 1.5f, 0), &drop);
        ASSERT_NE(floor, nullptr) << f.room;
        EXPECT_EQ(floor->Tag(), f.tag) << f.room << ": " << floor->Path();
        EXPECT_NE(floor->Path().find(f.room), std::string::npos) << f.room << ": " << floor->Path();
        // Stairs are sampled on a slope, so only flat floors are exactly 1.5 below.
        const bool flat =
            f.point.y == kGroundY || f.point.y == kUpperY || f.point.y == kCellarY || f.point.y == kAtticY;
        if (flat) {
            EXPECT_NEAR(drop, 1.5f, 1e-3f) << f.room;
        }
    }
}

TEST_F(HouseScene, WallsBlockOnTheObstacleLayer) {
    const int obstacle = world().Layers().NameToLayer("Obstacle");
    std::vector<lk::BoxCollider*> colliders;
    world().FindObjectsOfType(colliders);
    int walls = 0;
    for (lk::BoxCollider* c : colliders) {
        if (c->Object().Path().find("/Walls/") == std::string::npos)
            continue;
        ++walls;
        EXPECT_EQ(c->Object().Layer(), obstacle) << c->Object().Path();
        EXPECT_FALSE(c->isTrigger) << c->Object().Path();
    }
    EXPECT_GT(walls, 50);
    // Looking from the hall towards the kitchen along z = 1: the hall's west wall, whose face is
    // half a wall (0.1) east of its line x = -2, so 1.9 from x = 0.
    lk::RaycastHit hit;
    ASSERT_TRUE(
        physics().Raycast({{0, 1.5f, 1}, {-1, 0, 0}}, 10, hit, world().Layers().GetMask({"Obstacle"})));
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
    EXPECT_EQ(hit.object->Path().rfind("House/Ground/Walls/HallWest", 0), 0u) << hit.object->Path();
}

const char* const kItemSpots[] = {
    "ItemSpot_Scissors", "ItemSpot_Key",    "ItemSpot_RedLever", "ItemSpot_YellowLever", "ItemSpot_BlueLever",
    "ItemSpot_Valve1",   "ItemSpot_Valve2", "ItemSpot_Part1",    "ItemSpot_Part2",       "ItemSpot_Part3",
    "ItemSpot_Gare1",    "ItemSpot_Gare2",  "ItemSpot_Gare3",    "ItemSpot_Dynamite",
};

TEST_F(HouseScene, ItemSpotsLieOnSomethingAcrossTheRooms) {
    std::set<std::string> rooms;
    for (const char* name : kItemSpots) {
        lk::SceneObject& spot = Named(name);
        // On a surface: a table, a shelf or the floor right under it.
        float drop = 0;
        lk::SceneObject* under = FloorBelow(spot.Position() + Vec3(0, 0.3f, 0), &drop);
        ASSERT_NE(under, nullptr) << name;
        EXPECT_NEAR(drop, 0.3f, 0.02f) << name << " over " << under->Path();
        rooms.insert(spot.Parent()->Name());
    }
    EXPECT_GE(rooms.size(), 10u) << "items spread over the house";
}

TEST_F(HouseScene, ThePlayerStartsInTheHall) {
    lk::SceneObject& spawn = Named("PlayerSpawn");
    EXPECT_EQ(spawn.Parent()->Path(), "House/Ground/Hall");
    float drop = 0;
    lk::SceneObject* floor = FloorBelow(spawn.Position() + Vec3(0, 0.5f, 0), &drop);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->Path(), "House/Ground/Hall/Floor");
    EXPECT_NEAR(drop, 0.5f + kSpawnLift, 1e-3f);
}

TEST_F(HouseScene, EveryRoomTheEnemyCanWalkHasAPatrolPoint) {
    std::vector<lk::SceneObject*> points;
    world().FindAllWithTag("PatrolPoint", points);
    std::set<std::string> rooms;
    for (lk::SceneObject* p : points) {
        rooms.insert(p->Parent()->Name());
        float drop = 0;
        ASSERT_NE(FloorBelow(p->Position() + Vec3(0, 0.5f, 0), &drop), nullptr) << p->Path();
        EXPECT_NEAR(drop, 0.5f, 1e-3f) << p->Path() << " stands on the floor";
    }
    // The storeroom (through the crawlway), the attic (up the ladder) and the yard (behind the
    // locked door) are out of the enemy's reach.
    const std::set<std::string> walkable{"Hall",     "LivingRoom", "Kitchen", "CellarLanding", "Cellar",
                                         "Corridor", "Bedroom",    "Nursery", "Bathroom",      "Study"};
    EXPECT_EQ(rooms, walkable);
}

TEST_F(HouseScene, TheLadderStandsUnderTheHatchThatThreeNailsOpen) {
    lk::SceneObject& ladder = Named("Ladder");
    EXPECT_EQ(ladder.Tag(), "Ladder");
    lk::SceneObject& hatch = Named("AtticHatch");
    EXPECT_EQ(hatch.Tag(), "Hatch");
    // Straight up through the hatch from the corridor: the shut hatch, then nothing until well
    // above the attic floor once the nail gun's three hits have opened it.
    lk::RaycastHit hit;
    const Vec3 under{kAtticHatch.CentreX(), kUpperY + 2.5f, kAtticHatch.CentreZ()};
    ASSERT_TRUE(
        physics().Raycast({under, {0, 1, 0}}, 2, hit, lk::kAllLayers, lk::QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.object, &hatch);
    for (int i = 0; i < 3; ++i)
        hatch.GetComponent<lk::Hatch>()->RegisterHit();
    EXPECT_FALSE(
        physics().Raycast({under, {0, 1, 0}}, 2, hit, lk::kAllLayers, lk::QueryTriggerInteraction::Ignore));
}

TEST_F(HouseScene, StaysWithinAPhonesDrawBudget) {
    std::vector<lk::MeshRenderer*> renderers;
    std::vector<lk::Light*> lights;
    world().FindObjectsOfType(renderers);
    world().FindObjectsOfType(lights);
    // The house's own share; the player's hand, the items and the enemy come on top. The doors
    // and the hiding wardrobes are a few boards each: 455 renderers with them, under 500 leaves
    // room for the puzzles' fittings until static geometry is merged per room.
    std::erase_if(renderers, [&](lk::MeshRenderer* r) { return !r->Object().IsChildOf(Named("House")); });
    EXPECT_LE(renderers.size(), 500u);
    EXPECT_LE(lights.size(), 16u);
}

}  // namespace
}  // namespace house::test
