// The game's four item layouts are each a fair game: every item lies on something, within reach
// of a player-sized body that walked there from the spawn point (the storeroom squatting through
// the crawlway, the attic from the top of its ladder), in sight of its eye, and none lies behind
// what it opens.
#include <map>
#include <set>

#include "game/puzzles/item_spawner.h"
#include "house_fixture.h"

namespace house::test {
namespace {

using namespace plan;

constexpr float kEyeHeight = 1.65f;  // the player's camera above its feet (templates/player.yaml)
constexpr float kReach = 2;          // PlayerInteraction's defaultPickupDistance, from the eye

// Where a body stands to take items, reached along a walk that starts at the spawn point (or at
// the top of the attic ladder), each stand from the one before.
struct Tour {
    const char* name;
    bool fromLadderTop;
    std::vector<Vec3> approach;  // walked first
    bool crawl;                  // the last approach point is the crawlway's kitchen mouth
    std::vector<Vec3> stands;
};

const Vec3 kToStairs{1.3f, 0, -0.3f}, kStairsTop{1.3f, kUpperY, 4.6f}, kCorridorNorth{0.1f, kUpperY, 4.6f};
const Vec3 kToLanding[] = {{-1.0f, 0, -4.8f}, {-3.5f, 0, -4.8f}};

const Tour kTours[] = {
    {"living room",
     false,
     {{0.2f, 0, -3.7f}, {3.4f, 0, -3.7f}, {3.4f, 0, -2.5f}},
     false,
     {{4.6f, 0, -4.3f},
      {5.2f, 0, -1.5f},
      {6.4f, 0, -0.6f},
      {6.4f, 0, 0.45f},
      {5.0f, 0, 2.2f},
      {5.0f, 0, 3.3f},
      {6.2f, 0, 3.6f},
      {6.9f, 0, 4.6f}}},
    {"kitchen",
     false,
     {{-0.8f, 0, 2.7f}, {-2.8f, 0, 2.7f}, {-3.2f, 0, 1.2f}},
     false,
     {{-4.5f, 0, 1.5f}, {-6.9f, 0, 1.5f}, {-6.9f, 0, 2.8f}, {-7.0f, 0, 3.6f}, {-7.0f, 0, 4.5f}}},
    {"storeroom",
     false,
     {{-0.8f, 0, 2.7f}, {-2.8f, 0, 2.7f}, {-2.8f, 0, 1.3f}, {-7.35f, 0, 1.3f}},
     true,
     {{-6.2f, 0, -4.2f}, {-6.2f, 0, -1.6f}}},
    {"landing and cellar",
     false,
     {kToLanding[0], kToLanding[1]},
     false,
     {{-3.9f, 0, -4.8f},
      {-3.5f, 0, -4.0f},
      {-3.5f, 0, 0.3f},
      {-4.6f, 0, 3.0f},
      {-6.6f, 0, 2.7f},
      {-4.6f, 0, 4.7f},
      {-3.6f, 0, 3.8f}}},
    {"bedroom",
     false,
     {kToStairs, kStairsTop, {3.0f, 0, 5.0f}, {4.4f, 0, 2.5f}},
     false,
     {{4.4f, 0, 4.9f}, {6.6f, 0, 4.9f}}},
    {"nursery",
     false,
     {kToStairs, kStairsTop, kCorridorNorth, {0.1f, 0, -1.1f}, {3.0f, 0, -1.1f}},
     false,
     {{3.6f, 0, -2.3f}, {4.4f, 0, -4.5f}}},
    {"corridor and bathroom",
     false,
     {kToStairs, kStairsTop, kCorridorNorth},
     false,
     {{-1.0f, 0, 1.4f}, {-0.5f, 0, 2.7f}, {-3.0f, 0, 2.7f}, {-5.8f, 0, 3.2f}, {-6.8f, 0, 1.2f}}},
    {"study",
     false,
     {kToStairs, kStairsTop, kCorridorNorth, {0.1f, 0, -3.7f}, {-3.0f, 0, -3.7f}},
     false,
     {{-4.0f, 0, -4.6f}, {-4.2f, 0, -2.6f}, {-6.3f, 0, -3.2f}}},
    {"attic", true, {}, false, {{4.0f, 0, 0}, {4.8f, 0, 0.6f}, {5.0f, 0, -0.6f}, {-4.6f, 0, -0.3f}}},
};

// What an item opens, so it may not lie there: the nail gun's parts (and the scissors for the
// hatch's wire) not in the attic the nailed hatch closes, the key not in the storeroom it unlocks,
// the gears not in the gear box.
bool InAttic(Vec3 p) {
    return p.y > kAtticY - 0.5f;
}
bool InStoreroom(Vec3 p) {
    return p.x < -5 && p.z < 0 && p.y > -0.5f && p.y < kUpperY - 0.5f;
}

class ItemLayouts : public HouseScene {
protected:
    // Every stand of every tour, as the walker reached it, with the tour's name.
    struct Stand {
        Vec3 feet;
        std::string tour;
    };
    static inline std::vector<Stand> stands_;

    void WalkTheTours() {
        if (!stands_.empty())
            return;
        const Vec3 ladderTop = world().FindByPath(Named("Ladder").Path() + "/ClimbEnd")->Position();
        for (const Tour& tour : kTours) {
            lk::CharacterController& w =
                Walker(tour.fromLadderTop ? ladderTop : Named("PlayerSpawn").Position());
            const float floorY = tour.fromLadderTop ? kAtticY : 0;
            ASSERT_TRUE(WalkTo(w, tour.approach)) << tour.name << ": " << Where(w);
            if (tour.crawl) {
                w.height = 1;  // squatting through the crawlway, standing up in the storeroom
                w.center = {0, 0.5f, 0};
                ASSERT_TRUE(WalkTo(w, {{-7.35f, 0, kCrawlway.z0 - 1.6f}})) << tour.name << ": " << Where(w);
                w.height = 2;
                w.center = {0, 1, 0};
            }
            for (Vec3 stand : tour.stands) {
                ASSERT_TRUE(WalkTo(w, {{stand.x, floorY, stand.z}}))
                    << tour.name << " to " << stand.x << ", " << stand.z << ": " << Where(w);
                stands_.push_back({w.Object().Position(), tour.name});
            }
        }
    }

    // The nearest stand from which the item is within reach of the eye with no obstacle between.
    const Stand* StandReaching(Vec3 item) {
        const Stand* best = nullptr;
        float bestDistance = kReach;
        lk::RaycastHit hit;
        const lk::LayerMask obstacles = world().Layers().GetMask({"Obstacle"});
        for (const Stand& s : stands_) {
            const Vec3 eye = s.feet + Vec3(0, kEyeHeight, 0);
            const float d = glm::distance(eye, item);
            if (d > bestDistance ||
                physics().Linecast(eye, item, hit, obstacles, lk::QueryTriggerInteraction::Ignore))
                continue;
            best = &s;
            bestDistance = d;
        }
        return best;
    }
};

TEST_F(ItemLayouts, EveryItemOfEveryLayoutLiesOnSomethingWithinReachAndNoneBehindWhatItOpens) {
    lk::ItemSpawner* spawner = world().FindObjectOfType<lk::ItemSpawner>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->orders.size(), 4u);
    WalkTheTours();
    if (HasFatalFailure())
        return;
    // The gear box's bars are judged open: what lies inside is for a player who fitted the gears.
    lk::SceneObject* bars = world().FindByPath("Props/GearBox/Barrier");
    ASSERT_NE(bars, nullptr);
    bars->GetComponent<lk::BoxCollider>()->SetEnabled(false);
    physics().SyncTransforms();
    const Vec3 gearBox = world().FindByPath("Props/GearBox/ItemSpot_GearBox")->Position();
    std::set<std::string> layouts;
    for (const lk::ItemSpawner::ItemOrder& order : spawner->orders) {
        EXPECT_TRUE(order.isActive) << order.orderName;
        std::string layout;
        std::map<std::string, int> items;
        for (const lk::ItemSpawner::ItemPlacement& placement : order.placements) {
            ASSERT_TRUE(placement.itemTemplate) << order.orderName;
            const std::string item = placement.itemTemplate->RootName();
            const Vec3 p = placement.position;
            ++items[item];
            layout += item + "@" + std::to_string(int(p.x * 10)) + "," + std::to_string(int(p.z * 10)) + " ";
            SCOPED_TRACE(order.orderName + ": " + item);
            // On a surface: 0.05 above it (the template settles), the dynamite's pivot 0.12.
            float drop = 0;
            lk::SceneObject* under = FloorBelow(p + Vec3(0, 0.3f, 0), &drop);
            ASSERT_NE(under, nullptr);
            EXPECT_GT(drop, 0.33f) << "inside " << under->Path();
            EXPECT_LT(drop, 0.44f) << "floating over " << under->Path();
            const Stand* stand = StandReaching(p);
            ASSERT_NE(stand, nullptr)
                << "out of every stand's reach at " << p.x << ", " << p.y << ", " << p.z;
            const bool opensTheAttic = item.rfind("Nailgun", 0) == 0 || item == "Scissors";
            if (opensTheAttic) {
                EXPECT_FALSE(InAttic(p));
                EXPECT_NE(stand->tour, "attic");
            }
            if (item == "Key") {
                EXPECT_FALSE(InStoreroom(p));
            }
            if (item.rfind("Gear", 0) == 0) {
                EXPECT_GT(glm::distance(p, gearBox), 1.0f);
            }
        }
        // Every loose item once: the twelve on their own and the dynamite in the gear box.
        EXPECT_EQ(items.size(), 13u) << order.orderName;
        for (const auto& [item, count] : items)
            EXPECT_EQ(count, 1) << order.orderName << ": " << item;
        layouts.insert(layout);
    }
    EXPECT_EQ(layouts.size(), 4u) << "four different layouts";
}

}  // namespace
}  // namespace house::test
