// The hiding places: which taps hide the player, what entering takes and leaving gives back, one
// hiding at a time, the exit button's cooldown, real-time fades, and the knockout's reset.
#include <cmath>

#include "game/flow/pause_manager.h"
#include "tests/game/enemy/hiding_room.h"

namespace lk::test {
namespace {

Vec2 ScreenCentre(World& world) {
    return {float(world.GetScreen().width) / 2, float(world.GetScreen().height) / 2};
}

float FlatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The view is level, so a tap at the screen's centre meets the doors straight ahead at eye
// height: the ray's length to them is exactly the distance the body stands from them.
struct ReachCase {
    const char* name;
    float distance;  // from the eyes to the doors
    float glassZ;    // where the default-layer pane stands; far away when it plays no part
    bool hides;
};
const ReachCase kReachCases[] = {
    {"1.2 from the doors", 1.2f, -8, true},
    {"1.4 from the doors: out of reach", 1.4f, -8, false},
    {"1.2 with a pane halfway", 1.2f, kWardrobeFront - 0.6f, false},
    // The ray's reach (1.3) passes the doors, and the pane stands within it, but behind them.
    {"1.2 with a pane just behind the doors", 1.2f, kWardrobeFront + 0.05f, true},
};

class Hiding : public HidingRoom {};

TEST_F(Hiding, ATapHidesWithinReachAndWithNothingForbiddenInFront) {
    for (const ReachCase& c : kReachCases) {
        TearDown();
        SetUp();
        Find("Glass").SetPosition({0, 1.65f, c.glassZ});
        Stand(0, kWardrobeFront - c.distance);
        Tap(ScreenCentre(*world));
        Frames(kTransitionFrames);
        EXPECT_EQ(Wardrobe().isInside, c.hides) << c.name;
        EXPECT_EQ(LockerInteraction::isPlayerInLocker, c.hides) << c.name;
    }
}

TEST_F(Hiding, DynamiteInTheHandRefusesEntry) {
    PickupItem& dynamite = *world->FindByName("Dynamite")->GetComponent<PickupItem>();
    Stand(0, kWardrobeFront - 1);
    Hand().ShowItemInHand(dynamite);
    TapPlace(Wardrobe());
    Frames(kTransitionFrames);
    EXPECT_FALSE(Wardrobe().isInside);
    // The same tap with the hand empty hides.
    Hand().ClearCurrentItem(true);
    TapPlace(Wardrobe());
    Frames(kTransitionFrames);
    EXPECT_TRUE(Wardrobe().isInside);
}

TEST_F(Hiding, EnteringTakesControlsHandAndInterfaceAndLeavingGivesThemBack) {
    PickupItem& nailgun = *world->FindByName("Nailgun")->GetComponent<PickupItem>();
    Hand().ShowItemInHand(nailgun);
    Frames(2);
    ASSERT_TRUE(Shown("InventoryHUD/Crosshair"));
    HideInWardrobe();
    const Vec3 inside = Find("Wardrobe/InsidePoint").Position();
    EXPECT_LT(FlatDistance(Body().Position(), inside), 1e-3f);
    // Turned to the wardrobe's entry angle, 180: facing -Z, out through the doors.
    EXPECT_NEAR(glm::dot(Body().Forward(), Vec3(0, 0, -1)), 1, 1e-4f);
    EXPECT_FALSE(Controller().Enabled());
    EXPECT_FALSE(Footsteps().Enabled());
    EXPECT_FALSE(Shown("HUD/Joystick"));
    EXPECT_FALSE(Shown("InventoryHUD/InventoryPanel"));
    EXPECT_TRUE(Shown("HidingHUD/ExitButton"));
    EXPECT_FALSE(nailgun.Object().ActiveSelf());
    EXPECT_FLOAT_EQ(FadeAlpha(), 0);
    // The hand stays locked, also through a pause and its resume.
    PauseManager::SignalPause();
    PauseManager::SignalResume();
    Frames(2);
    EXPECT_FALSE(Shown("InventoryHUD/Crosshair"));
    EXPECT_FALSE(Shown("InventoryHUD/DropButton"));

    ClickExit();
    Frames(kTransitionFrames);
    const Vec3 outside = Find("Wardrobe/OutsidePoint").Position();
    EXPECT_LT(FlatDistance(Body().Position(), outside), 1e-3f);
    EXPECT_FALSE(Wardrobe().isInside);
    EXPECT_FALSE(LockerInteraction::isPlayerInLocker);
    EXPECT_TRUE(Controller().Enabled());
    EXPECT_TRUE(Footsteps().Enabled());
    EXPECT_TRUE(Shown("HUD/Joystick"));
    EXPECT_TRUE(Shown("InventoryHUD/InventoryPanel"));
    EXPECT_FALSE(Shown("HidingHUD/ExitButton"));
    EXPECT_TRUE(nailgun.Object().ActiveSelf());
    EXPECT_TRUE(Shown("InventoryHUD/Crosshair"));
    EXPECT_TRUE(Shown("InventoryHUD/DropButton"));
}

TEST_F(Hiding, ABarrelHalvesThePlayerAndLeavingRestoresTheFullSize) {
    // The barrel's doorless front is 0.35 before its centre at z 3; 0.8 back from it the top of
    // the face lies 1.1 from the eyes, within reach.
    Stand(-3, 3 - 0.35f - 0.8f);
    TapPlace(Barrel());
    Frames(kTransitionFrames);
    ASSERT_TRUE(Barrel().isInside);
    EXPECT_EQ(Body().LocalScale(), Vec3(0.5f));
    ClickExit();
    Frames(kTransitionFrames);
    EXPECT_FALSE(Barrel().isInside);
    EXPECT_EQ(Body().LocalScale(), Vec3(1));
    EXPECT_TRUE(Controller().Enabled());
}

TEST_F(Hiding, NoSecondHidingPlaceWhileHidden) {
    HideInWardrobe();
    // The barrel brought right before the doors (its top 0.7 below the eyes and 0.75 ahead), where
    // a tap from inside reaches it.
    Barrel().Object().SetPosition({0, 0, kWardrobeFront - 0.45f});
    world->GetService<Physics>().SyncTransforms();
    const Vec2 onBarrel = ScreenPoint(Barrel().Object().Position() + Vec3(0, 0.95f, 0));
    const CameraRay view = Camera::Main(*world)->ScreenPointToRay(onBarrel);
    RaycastHit hit;
    ASSERT_TRUE(world->GetService<Physics>().Raycast({view.origin, view.direction}, 1.3f, hit));
    ASSERT_EQ(hit.object, &Barrel().Object());
    Tap(onBarrel);
    Frames(kTransitionFrames);
    EXPECT_FALSE(Barrel().isInside);
    EXPECT_TRUE(Wardrobe().isInside);
    EXPECT_EQ(Body().LocalScale(), Vec3(1));
}

TEST_F(Hiding, TwoQuickExitTapsLeaveOnce) {
    HideInWardrobe();
    ClickExit();
    const float firstExit = Wardrobe().lastInteractionTime;
    Frames(6);  // 0.1 s later: the leaving runs
    ClickExit();
    Frames(kTransitionFrames);
    EXPECT_FALSE(Wardrobe().isInside);
    EXPECT_FLOAT_EQ(Wardrobe().lastInteractionTime, firstExit);
    const Vec3 outside = Find("Wardrobe/OutsidePoint").Position();
    EXPECT_LT(FlatDistance(Body().Position(), outside), 1e-3f);
}

TEST_F(Hiding, TheFadesGoOnAtTimeScaleZero) {
    Stand(0, kWardrobeFront - 1);
    TapPlace(Wardrobe());
    world->GetTime().timeScale = 0;
    float darkest = 0;
    for (int i = 0; i < kTransitionFrames; ++i) {
        Frames(1);
        darkest = std::max(darkest, FadeAlpha());
    }
    world->GetTime().timeScale = 1;
    EXPECT_TRUE(Wardrobe().isInside);
    EXPECT_FALSE(Wardrobe().isTransitioning);
    EXPECT_FLOAT_EQ(darkest, 1);  // black before the body was moved
    EXPECT_FLOAT_EQ(FadeAlpha(), 0);
}

// A knockout switches every hiding place off in the middle of the entering, and its recovery
// resets them all: nothing the entering took stays taken, whichever place it was.
TEST_F(Hiding, AKnockoutDuringTheEntryOffersNoWayOutAndTheResetGivesEverythingBack) {
    for (const char* name : {"Wardrobe", "Barrel"}) {
        TearDown();
        SetUp();
        LockerInteraction& place = Locker(name);
        place.EnterContainer();
        Frames(12);  // 0.2 s: into the first fade
        for (LockerInteraction* each : {&Wardrobe(), &Barrel()})
            each->SetInteractionEnabled(false);
        Frames(kTransitionFrames);
        EXPECT_FALSE(Shown("HidingHUD/ExitButton")) << name;
        ClickExit();
        Frames(kTransitionFrames);
        EXPECT_TRUE(place.isInside) << name;
        for (LockerInteraction* each : {&Wardrobe(), &Barrel()}) {
            each->ResetLockerState();
            each->SetInteractionEnabled(true);
        }
        EXPECT_FALSE(place.isInside || place.isTransitioning || LockerInteraction::isPlayerInLocker) << name;
        EXPECT_TRUE(Controller().Enabled()) << name;
        EXPECT_TRUE(Footsteps().Enabled()) << name;
        EXPECT_TRUE(Shown("HUD/Joystick")) << name;
        EXPECT_FALSE(Shown("HidingHUD/ExitButton")) << name;
        EXPECT_FALSE(Hand().isInteractionActive) << name;
        EXPECT_EQ(Body().LocalScale(), Vec3(1)) << name;
        EXPECT_FLOAT_EQ(FadeAlpha(), 0) << name;
    }
}

TEST_F(Hiding, APressCompletesATapOnlyWhenItBeganAndEndedOnThePlaceWithNoPauseBetween) {
    Stand(0, kWardrobeFront - 1);
    const Vec2 onDoors = ScreenCentre(*world);
    // At the screen's right edge, level with the eyes: 0.97 to the right of the doors' middle, past
    // their edge (0.55), with nothing behind for the ray to meet.
    const Vec2 beside{float(world->GetScreen().width) - 40, onDoors.y};
    Down(onDoors);
    Frames(1);
    Up(beside);  // lifted elsewhere
    Frames(1);
    Down(beside);
    Frames(1);
    Up(onDoors);  // began elsewhere
    Frames(1);
    Down(onDoors);
    Frames(1);
    PauseManager::SignalPause();
    Frames(1);
    PauseManager::SignalResume();
    Up(onDoors);  // a press from before the pause
    Frames(kTransitionFrames);
    EXPECT_FALSE(Wardrobe().isInside);
    Tap(onDoors);
    Frames(kTransitionFrames);
    EXPECT_TRUE(Wardrobe().isInside);
}

TEST_F(Hiding, TheFlagsBelongToOneGame) {
    HideInWardrobe();
    PlayerSafeZone::isInSafeZone = true;
    TearDown();  // the scene left while hidden
    SetUp();
    EXPECT_FALSE(LockerInteraction::isPlayerInLocker);
    EXPECT_FALSE(PlayerSafeZone::isInSafeZone);
}

}  // namespace
}  // namespace lk::test
