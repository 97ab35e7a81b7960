// The hand: taking an item into it, the raise, dropping, the crosshair, the throw button and
// the dynamite's delayed steps.
#include <gtest/gtest.h>

#include <cmath>

#include "game/items/dynamite_manager.h"
#include "tests/game/items/items_world.h"

namespace lk::test {
namespace {

// Picks the named items up and takes the first into the hand.
void Hold(ItemsWorld& w, std::initializer_list<std::string_view> names) {
    w.PickUp(names);
    w.Tap(w.Centre("InventoryHUD/InventoryPanel/Slot1"));
}

TEST(ItemInHand, TheRaiseRisesFromBelowTheCameraToTheItemsOwnOffsetInATenthOfASecond) {
    ItemsWorld w;
    Hold(w, {"Scissors"});
    // The camera stands at (0, 1.6, 0) unturned. The raise starts at the default offset's x and z
    // one unit down, (0.28, -1, 0.5), and ends at the scissors' own offset (0.2, -0.17, 0.4),
    // over 0.1 s: five frames of 0.02 s, each placing it elapsed / 0.1 of the way.
    const Vec3 start{0.28f, 0.6f, 0.5f}, end{0.2f, 1.43f, 0.4f};
    SceneObject& scissors = w.Find("Scissors");
    EXPECT_NEAR(glm::distance(scissors.Position(), start), 0, 1e-5f);
    w.Step(2);
    EXPECT_NEAR(glm::distance(scissors.Position(), glm::mix(start, end, 0.4f)), 0, 1e-4f);
    w.Step(4);
    EXPECT_NEAR(glm::distance(scissors.Position(), end), 0, 1e-4f);
    EXPECT_TRUE(w.Find("InventoryHUD/DropButton").ActiveSelf());
    EXPECT_FALSE(w.Find("InventoryHUD/Crosshair").ActiveSelf());
}

TEST(ItemInHand, DroppedScissorsLeaveTheInventoryAndLieWhereTheyFell) {
    ItemsWorld w;
    Hold(w, {"Scissors", "Key"});
    w.Wait(0.2f);
    const Vec3 held = w.Find("Scissors").Position();
    Log::Capture log;
    w.Tap(w.Centre("InventoryHUD/DropButton"));
    PickupItem& scissors = w.Item("Scissors");
    EXPECT_FALSE(w.Hand().currentItem);
    EXPECT_FALSE(scissors.isPickedUp);
    EXPECT_FALSE(w.Inventory().items[0]);
    EXPECT_EQ(w.Inventory().items[1], &w.Item("Key"));
    EXPECT_TRUE(log.Contains("Item removed from inventory: Scissors", LogLevel::Info));
    EXPECT_FALSE(w.Find("InventoryHUD/DropButton").ActiveSelf());
    EXPECT_FALSE(w.Get<BoxCollider>("Scissors").isTrigger);
    EXPECT_FALSE(w.Get<Rigidbody>("Scissors").isKinematic);
    w.Wait(1.5f);  // a fall of 1.4 takes about half a second; then it rests on the floor (top at 0)
    const Vec3 lying = w.Find("Scissors").Position();
    EXPECT_NEAR(lying.y, 0, 0.05f);
    EXPECT_NEAR(glm::distance(Vec2(lying.x, lying.z), Vec2(held.x, held.z)), 0, 0.3f);
    EXPECT_TRUE(w.Find("Scissors").ActiveSelf());
}

TEST(ItemInHand, TheCrosshairHidesWhileAnotherViewHoldsTheScreenOrTheGameIsPaused) {
    ItemsWorld w;
    Hold(w, {"Nailgun"});
    w.Step();
    SceneObject& crosshair = w.Find("InventoryHUD/Crosshair");
    SceneObject& drop = w.Find("InventoryHUD/DropButton");
    ASSERT_TRUE(crosshair.ActiveSelf());
    Log::Capture log;
    w.Hand().SetInteractionActive(true);
    EXPECT_TRUE(log.Contains("SetInteractionActive called with value: True", LogLevel::Info));
    w.Step(3);
    EXPECT_FALSE(crosshair.ActiveSelf());
    EXPECT_FALSE(drop.ActiveSelf());
    w.Hand().SetInteractionActive(false);
    w.Step();
    EXPECT_TRUE(crosshair.ActiveSelf());
    EXPECT_TRUE(drop.ActiveSelf());
    PauseManager::SignalPause();
    w.Step(3);
    EXPECT_FALSE(crosshair.ActiveSelf());
    EXPECT_FALSE(drop.ActiveSelf());
    PauseManager::SignalResume();
    w.Step();
    EXPECT_TRUE(crosshair.ActiveSelf());
    EXPECT_TRUE(drop.ActiveSelf());
}

TEST(ItemInHand, TheNailGunFiresAtAShootableTargetUnderTheCentreAFireRateApart) {
    ItemsWorld w;
    Hold(w, {"Nailgun"});
    ItemInHand& hand = w.Hand();
    std::vector<double> shots;  // each shot sets the next fire time fireRate (0.2) after it
    float lastNext = hand.nextFireTime;
    for (int frame = 0; frame < 50; ++frame) {
        w.Step();
        if (hand.nextFireTime != lastNext)
            shots.push_back(hand.nextFireTime - hand.fireRate);
        lastNext = hand.nextFireTime;
    }
    // A shot may start on the first frame at or after the fire time: 0.2 s apart, or a frame more.
    ASSERT_GE(shots.size(), 4u);
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 0.2 - 1e-4);
        EXPECT_LE(shots[i] - shots[i - 1], 0.22 + 1e-4);
    }
    hand.SetInteractionActive(true);
    const float next = hand.nextFireTime;
    w.Wait(1);
    EXPECT_EQ(hand.nextFireTime, next);  // no shot while another view holds the screen
}

TEST(ItemInHand, TheHeldItemRidesWithTheCameraWalkingAndSprintingAndEasesAfterATurn) {
    ItemsWorld w;
    Hold(w, {"Scissors"});
    w.Wait(0.2f);  // raised
    SceneObject& scissors = w.Find("Scissors");
    SceneObject& body = w.Find("Player");
    const SceneObject& camera = w.MainCamera().Object();
    const auto place = [&] { return camera.Position() + camera.Rotation() * w.Hand().GetCurrentOffset(); };
    // A walk at full deflection (2.6 a second) and a sprint (1.4 times that), for a second each.
    // Without a turn the item keeps its place exactly; eased in world space it would trail it by
    // speed / smoothSpeed, 0.87 and 1.2 units, behind the camera.
    for (const float speed : {2.6f, 3.64f}) {
        for (int frame = 0; frame < 50; ++frame) {
            body.SetPosition(body.Position() + Vec3(0, 0, speed * kFrame));
            w.Step();
            ASSERT_LT(glm::distance(scissors.Position(), place()), 1e-3f) << speed << " frame " << frame;
        }
    }
    // A quarter turn at once: the item swings after its place at smoothSpeed × dt (6%) a frame,
    // so after one frame it is still almost the whole chord away, and after 2 s (0.94^100, 0.2%)
    // it has caught up.
    // The turn is about the vertical through the camera, so the chord spans the horizontal radius.
    const Vec3 fromAxis = scissors.Position() - camera.Position();
    const float chord = glm::length(Vec2(fromAxis.x, fromAxis.z)) * std::sqrt(2.0f);
    body.SetRotation(QuatFromEuler({0, 90, 0}));
    w.Step();
    EXPECT_GT(glm::distance(scissors.Position(), place()), 0.9f * chord);
    w.Wait(2);
    EXPECT_LT(glm::distance(scissors.Position(), place()), 0.01f * chord);
}

TEST(ItemInHand, OnItemChangedIsRaisedForANewItemButNotWhenTheHandEmpties) {
    ItemsWorld w;
    int changes = 0;
    const auto token = w.Hand().OnItemChanged.Subscribe([&] { ++changes; });
    Hold(w, {"Scissors", "Key"});
    EXPECT_EQ(changes, 1);
    w.Hand().ClearCurrentItem(true);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(w.Find("Scissors").ActiveSelf());
    w.Hand().OnItemChanged.Unsubscribe(token);
}

// Frames of 1/16 s add up exactly, so a hold of 16 frames is exactly maxThrowHoldTime.
constexpr float kDt = 1.0f / 16;

void TakeDynamite(ItemsWorld& w) {
    Hold(w, {"Dynamite", "Key"});
    w.Wait(0.6f);  // the throw button shows 0.5 s after the dynamite comes into the hand
}

// Holds the throw button for `frames` frames: the hand adds each frame's time while it is held,
// from the frame after the press to the frame of the release.
void HoldThrowButton(ItemsWorld& w, int frames) {
    const Vec2 button = w.Centre("InventoryHUD/ThrowButton");
    w.Down(button);
    w.Step(frames, kDt);
    w.Up(button);
    w.Step(1, kDt);
}

TEST(Dynamite, AReleaseBeforeTheMaximumHoldThrowsAndOneAtOrAfterItThrowsNothing) {
    struct Case {
        int frames;
        bool thrown;
    };
    for (Case c : {Case{15, true}, Case{16, false}, Case{24, false}}) {  // 0.9375 s, 1 s, 1.5 s
        ItemsWorld w;
        TakeDynamite(w);
        ASSERT_TRUE(w.Find("InventoryHUD/ThrowButton").ActiveSelf());
        PickupItem& dynamite = w.Item("Dynamite");
        HoldThrowButton(w, c.frames);
        ItemInHand& hand = w.Hand();
        EXPECT_FALSE(hand.isHoldingThrowButton) << c.frames;
        EXPECT_EQ(hand.throwHoldTime, 0) << c.frames;
        if (c.thrown) {
            EXPECT_FALSE(hand.currentItem) << c.frames;
            EXPECT_FALSE(dynamite.isPickedUp);
            EXPECT_FALSE(w.Inventory().items[0]);
            EXPECT_FALSE(w.Find("InventoryHUD/ThrowButton").ActiveSelf());
            // 8 units per second along its own forward axis, whatever its mass.
            EXPECT_NEAR(glm::length(w.Get<Rigidbody>("Dynamite").Velocity()), 8, 0.05f);
        } else {
            EXPECT_EQ(hand.currentItem, &dynamite) << c.frames;
            EXPECT_EQ(dynamite.handPositionOffset, dynamite.throwPositionOffset) << c.frames;
            EXPECT_EQ(dynamite.handRotationEuler, dynamite.throwRotationEuler) << c.frames;
        }
    }
}

TEST(Dynamite, TheDelayedThrowButtonAndIgnitionOutliveAChangeOfItem) {
    ItemsWorld w;
    Hold(w, {"Dynamite", "Key"});
    PickupItem& dynamite = w.Item("Dynamite");
    w.Wait(0.1f);
    w.Hand().ShowItemInHand(w.Item("Key"));  // the hand itself takes any item at any moment
    EXPECT_FALSE(w.Find("InventoryHUD/ThrowButton").ActiveSelf());
    w.Wait(0.3f);  // 0.4 s: lit 0.3 s in, its flame 0.15 s after that, the button not yet
    EXPECT_FALSE(w.Find("InventoryHUD/ThrowButton").ActiveSelf());
    w.Wait(0.2f);  // 0.6 s
    EXPECT_TRUE(w.Find("InventoryHUD/ThrowButton").ActiveSelf());
    // The fuse did light, but on a stick lying inactive in the inventory: nothing shows or sounds.
    SceneObject& flame = w.Find("Dynamite/FuseTip/Flame");
    EXPECT_TRUE(flame.ActiveSelf());
    EXPECT_FALSE(flame.ActiveInHierarchy());
    EXPECT_FALSE(dynamite.audioSource->IsPlaying());
    // The button does nothing for the key.
    const Vec2 button = w.Centre("InventoryHUD/ThrowButton");
    w.Tap(button);
    EXPECT_EQ(w.Hand().currentItem, &w.Item("Key"));
    EXPECT_EQ(w.Inventory().items[0], &dynamite);
}

TEST(Dynamite, KeptInTheHandItsFuseBurnsFromNearlyHalfASecond) {
    ItemsWorld w;
    Hold(w, {"Dynamite"});
    PickupItem& dynamite = w.Item("Dynamite");
    w.Wait(0.4f);  // lit at 0.3 s, the flame and the hiss 0.15 s later
    EXPECT_FALSE(w.Find("Dynamite/FuseTip/Flame").ActiveInHierarchy());
    w.Wait(0.1f);
    EXPECT_TRUE(w.Find("Dynamite/FuseTip/Flame").ActiveInHierarchy());
    EXPECT_TRUE(dynamite.audioSource->IsPlaying());
    EXPECT_TRUE(dynamite.animator->GetCurrentStateInfo(0).IsName("Lit"));
    w.Hand().ClearCurrentItem(true);  // any change of item puts it out at once
    EXPECT_FALSE(w.Find("Dynamite/FuseTip/Flame").ActiveSelf());
    EXPECT_FALSE(dynamite.audioSource->IsPlaying());
}

}  // namespace
}  // namespace lk::test
