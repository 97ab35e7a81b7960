// Taps on the world: reach, the same object under press and lift, obstacles, the inventory panel.
#include <gtest/gtest.h>

#include "tests/game/items/items_world.h"

namespace lk::test {
namespace {

TEST(PlayerInteraction, PicksUpOnlyWithinReachOfTheLift) {
    // The camera stands at z = 0, 1.6 up; the scissors' collider starts 0.11 before their origin
    // (half its 0.25 depth less its 0.015 offset), so the lift cast of reach 2 meets it when the
    // origin is nearer than 2.11. The press has no limit, so only the lift decides.
    struct Case {
        float z;
        bool ownReach;  // the item's own reach of 12 replaces the default 2
        bool picked;
    };
    for (Case c :
         {Case{1.9f, false, true}, Case{2.2f, false, false}, Case{10, false, false}, Case{10, true, true}}) {
        ItemsWorld w;
        PickupItem& scissors = w.Item("Scissors");
        scissors.useUniquePickupDistance = c.ownReach;
        scissors.uniquePickupDistance = 12;
        w.Place("Scissors", {0, 1.6f, c.z});
        w.PickUp({"Scissors"});
        EXPECT_EQ(scissors.isPickedUp, c.picked) << c.z;
        EXPECT_EQ(scissors.Object().ActiveSelf(), !c.picked) << c.z;
        EXPECT_FALSE(w.Get<PlayerInteraction>("Player").pressedObject) << c.z;
    }
}

TEST(PlayerInteraction, AFingerThatLandsOnOneItemAndLiftsOverAnotherTakesNeither) {
    ItemsWorld w;
    w.Drag(w.ScreenPoint(w.Find("Scissors").Position()), w.ScreenPoint(w.Find("Key").Position()));
    EXPECT_FALSE(w.Item("Scissors").isPickedUp);
    EXPECT_FALSE(w.Item("Key").isPickedUp);
    EXPECT_FALSE(w.Get<PlayerInteraction>("Player").pressedObject);
}

TEST(PlayerInteraction, OnlyObstacleLayersBlockTheLineToAnItem) {
    // The wall (obstacle layer) and the glass (default layer) stand 1 ahead, 0.8 to either side:
    // the line to an item 1.5 ahead and 1.2 aside crosses them (1.2 × 1 / 1.5 = 0.8), and the
    // item is √(1.2² + 1.5²) = 1.92 away, within reach.
    struct Case {
        float x;
        bool picked;
    };
    for (Case c : {Case{-1.2f, false}, Case{1.2f, true}}) {
        ItemsWorld w;
        w.Place("Key", {c.x, 1.6f, 1.5f});
        w.PickUp({"Key"});
        EXPECT_EQ(w.Item("Key").isPickedUp, c.picked) << c.x;
    }
}

TEST(PlayerInteraction, ALiftOverTheInventoryKeepsThePressForALaterLift) {
    ItemsWorld w;
    // Lay the lever across the inventory panel's left edge, so one end shows beside the panel
    // and the other under it, 1.2 ahead.
    const ScreenRect panel = w.Get<RectTransform>("InventoryHUD/InventoryPanel").WorldRect();
    const Vec2 underPanel{panel.x + 20, panel.y + panel.height / 2};
    const Vec2 besidePanel{panel.x - 20, underPanel.y};
    const Vec3 a = w.MainCamera().ScreenToWorldPoint(Vec3(underPanel, 1.2f));
    const Vec3 b = w.MainCamera().ScreenToWorldPoint(Vec3(besidePanel, 1.2f));
    SceneObject& lever = w.Find("RedLever");
    lever.SetRotation(LookRotation(a - b));
    w.Place("RedLever",
            (a + b) * 0.5f - lever.Rotation() * Vec3(0, 0.035f, 0.04f));  // its collider's centre there
    const Vec2 empty{200, 200};                                           // nothing lies under this point

    // A press on empty space remembers nothing, so its lift over the lever does nothing.
    w.Drag(empty, besidePanel);
    ASSERT_FALSE(w.Item("RedLever").isPickedUp);

    // Pressed on the lever, lifted over the panel: kept, not picked up.
    w.Drag(besidePanel, underPanel);
    EXPECT_FALSE(w.Item("RedLever").isPickedUp);
    EXPECT_EQ(w.Get<PlayerInteraction>("Player").pressedObject, &lever);

    // The same empty press and lift as first: now it picks the lever up.
    w.Drag(empty, besidePanel);
    EXPECT_TRUE(w.Item("RedLever").isPickedUp);
}

TEST(PlayerInteraction, TapsAreIgnoredWhilePausedAndWhileSwitchedOff) {
    ItemsWorld w;
    auto& interaction = w.Get<PlayerInteraction>("Player");
    PauseManager::SignalPause();
    w.PickUp({"Scissors"});
    EXPECT_FALSE(w.Item("Scissors").isPickedUp);
    PauseManager::SignalResume();
    interaction.SetInteractionEnabled(false);
    PauseManager::SignalPause();  // switched off, it no longer listens
    EXPECT_FALSE(interaction.isPaused);
    PauseManager::SignalResume();
    w.PickUp({"Scissors"});
    EXPECT_FALSE(w.Item("Scissors").isPickedUp);
    interaction.SetInteractionEnabled(true);
    w.PickUp({"Scissors"});
    EXPECT_TRUE(w.Item("Scissors").isPickedUp);
}

TEST(PickupItem, ALostNailGunComesBackInFrontOfThePlayer) {
    ItemsWorld w;
    Log::Capture log;
    w.Place("Nailgun", {0, -10.5f, 1.5f});
    w.Step();
    // The player stands at the origin facing +Z: one unit ahead and half a unit up.
    const Vec3 p = w.Find("Nailgun").Position();
    EXPECT_NEAR(glm::distance(p, Vec3(0, 0.5f, 1)), 0, 1e-5f);
    EXPECT_TRUE(log.Contains("Nailgun провалился под карту и был телепортирован к игроку.", LogLevel::Info));
    Rigidbody& body = w.Get<Rigidbody>("Nailgun");
    EXPECT_TRUE(body.isKinematic);
    w.Step();  // after the next physics step it falls again
    EXPECT_FALSE(body.isKinematic);
}

TEST(PickupItem, UseSpendsEveryItemButTheNailGun) {
    ItemsWorld w;
    w.Item("Nailgun").Use();
    w.Item("Key").Use();
    w.PickUp({"Nailgun", "Key"});
    EXPECT_TRUE(w.Item("Nailgun").isPickedUp);
    EXPECT_FALSE(w.Item("Key").isPickedUp);
}

}  // namespace
}  // namespace lk::test
