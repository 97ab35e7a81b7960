// The item layouts: the one layout switched on is used whatever the seed; with none the items stay
// where the scene put them; an item of the scene moves (out of whatever held it), one that is only
// a template is created; a placement without an item is skipped. The room is
// tests/content/puzzles/layout_room.yaml.
#include <gtest/gtest.h>

#include <stdexcept>
#include "game/puzzles/item_spawner.h"

namespace lk::test {
namespace {

// Loaded but not yet started: the spawner draws its layout in the first frame.
struct LayoutRoom {
    explicit LayoutRoom(uint64_t seed) {
        world.GetRandom().Seed(seed);
        std::string error;
        if (!world.LoadSceneNow("tests/content/puzzles/layout_room.yaml", error))
            throw std::runtime_error(error);
    }
    World world;
    SceneObject& Find(std::string_view path) { return *world.FindByPath(path); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(0.02f);
    }
    ItemSpawner& Spawner() { return *Find("Layouts").GetComponent<ItemSpawner>(); }
    int CountNamed(std::string_view name) {
        int count = 0;
        world.ForEachBehaviour([&](Behaviour& b) {
            count += b.TypeName() == "PickupItem" && b.Object().Name() == name ? 1 : 0;
        });
        return count;
    }
};

bool Near(Vec3 a, Vec3 b) {
    return glm::distance(a, b) < 1e-4f;
}

TEST(ItemLayouts, TheOneLayoutSwitchedOnPlacesTheSameItemsForAnySeed) {
    for (uint64_t seed : {1u, 2u, 77u, 1234u}) {
        LayoutRoom r(seed);
        Log::Capture log;
        r.Step();
        EXPECT_TRUE(log.Contains("Order 1 selected", LogLevel::Info)) << seed;
        EXPECT_EQ(r.Spawner().selectedOrderName, "Order 1");
        SceneObject& key = r.Find("Key");
        EXPECT_TRUE(Near(key.Position(), {1, 0.5f, 2})) << seed;
        EXPECT_NEAR(key.EulerAngles().y, 90, 1e-3f);
        EXPECT_EQ(key.Parent(), nullptr) << "moved out of the shelf that held it";
        EXPECT_TRUE(Near(r.Find("Scissors").Position(), {-1, 0.5f, 2}));
        // Moved, never copied: one key and one pair of scissors in the room.
        EXPECT_EQ(r.CountNamed("Key"), 1);
        EXPECT_EQ(r.CountNamed("Scissors"), 1);
        // The gear was only a template: one is created at its place.
        ASSERT_EQ(r.CountNamed("Gear1"), 1);
        // It is a loose item, falling from there to the floor since the spawn: only x and z hold.
        const Vec3 gear = r.Find("Gear1").Position();
        EXPECT_TRUE(Near({gear.x, 0, gear.z}, {0, 0, 4}));
        EXPECT_TRUE(log.Contains("Instantiated Gear1 at position (0.00, 0.50, 4.00)", LogLevel::Info));
        EXPECT_TRUE(log.Contains("Before Moving Key: position (3.00, 1.05, 0.00)", LogLevel::Info));
        EXPECT_TRUE(log.Contains("After Moving Key: position (1.00, 0.50, 2.00)", LogLevel::Info));
        // The placement without an item is logged and skipped; the rest were placed all the same.
        EXPECT_TRUE(log.Contains("names no item; skipped", LogLevel::Warning));
    }
}

TEST(ItemLayouts, AKeyMovedOutOfItsShelfNoLongerFollowsIt) {
    LayoutRoom r(5);
    r.Step();
    r.Find("Shelf").SetPosition({10, 1, 10});
    EXPECT_TRUE(Near(r.Find("Key").Position(), {1, 0.5f, 2}));
}

TEST(ItemLayouts, WithNoLayoutSwitchedOnOneWarningAndEveryItemStaysPut) {
    LayoutRoom r(3);
    for (ItemSpawner::ItemOrder& order : r.Spawner().orders)
        order.isActive = false;
    Log::Capture log;
    r.Step(3);
    EXPECT_EQ(log.Count("No orders are active! Please enable at least one order."), 1u);
    EXPECT_TRUE(Near(r.Find("Shelf/Key").Position(), {3, 1.05f, 0}));
    EXPECT_TRUE(Near(r.Find("Scissors").Position(), {-3, 0.05f, 0}));
    EXPECT_EQ(r.CountNamed("Gear1"), 0);
    EXPECT_EQ(r.Spawner().selectedOrderName, "");
}

TEST(ItemLayouts, EachLayoutSwitchedOnIsDrawnAmongThem) {
    // Two layouts on: over twenty seeds each is drawn at least once (a fair coin misses one of
    // them twenty times running with a chance of 2 in a million).
    int drawn[2] = {0, 0};
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        LayoutRoom r(seed);
        r.Spawner().orders[1].isActive = true;
        r.Step();
        const bool second = r.Spawner().selectedOrderName == "Order 2";
        ++drawn[second ? 1 : 0];
        EXPECT_TRUE(Near(r.Find("Key").Position(), second ? Vec3(5, 0.5f, 5) : Vec3(1, 0.5f, 2)));
    }
    EXPECT_GT(drawn[0], 0);
    EXPECT_GT(drawn[1], 0);
}

}  // namespace
}  // namespace lk::test
