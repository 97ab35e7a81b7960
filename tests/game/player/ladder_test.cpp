// The ladders: which taps start a climb, what the climb takes and gives back, the view and the tap
// lock after it, the climb down, the climbs that are refused or cut short, and the sprint's swing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation.h"
#include "engine/core.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"
#include "game/player/footstep_sound.h"
#include "game/player/ladder_interaction.h"
#include "game/player/player_movement.h"

namespace lk::test {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kLadderFace = 1.94f;  // the ladder's face, 2 ahead less half its 0.12
// The climb up's clip lasts 3 s, the climb down's 2.6 s; a few frames more for the state's exit.
constexpr float kClimbUpSeconds = 3.1f;
constexpr float kClimbDownSeconds = 2.7f;

class Ladders : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        LadderInteraction::isClimbing = true;  // as a menu left mid-climb would leave it
        log = std::make_unique<Log::Capture>();
        world = std::make_unique<World>();
        std::string error;
        ASSERT_TRUE(world->LoadSceneNow("tests/content/ladder/room.yaml", error)) << error;
        Seconds(0.5f);  // settles the body on the floor
    }
    void TearDown() override {
        world.reset();
        log.reset();
        Log::SetEcho(true);
    }

    SceneObject& Body() { return *world->FindWithTag("Player"); }
    SceneObject& Find(const char* path) { return *world->FindByPath(path); }
    LadderInteraction& Ladder() { return *Body().GetComponent<LadderInteraction>(); }
    PlayerMovement& Movement() { return *Body().GetComponent<PlayerMovement>(); }
    Animator& BodyAnimator() { return *Body().GetComponent<Animator>(); }
    bool Shown(const char* path) { return Find(path).ActiveInHierarchy(); }

    void Seconds(float s) {
        for (float t = 0; t < s; t += kFrame)
            world->Step(kFrame);
    }
    void Stand(Vec3 feet, float yaw = 0) {
        Body().SetPositionAndRotation(feet, QuatFromEuler({0, yaw, 0}));
        Movement().SetRotation(Vec2(0));
        world->GetService<Physics>().SyncTransforms();
    }
    void Place(const char* path, Vec3 at) {
        Find(path).SetPosition(at);
        world->GetService<Physics>().SyncTransforms();
    }
    /// A tap at the screen's centre: the view is level, so the ray meets what stands straight ahead
    /// at eye height, as far away as it stands.
    void TapAhead() { Tap({float(world->GetScreen().width) / 2, float(world->GetScreen().height) / 2}); }
    void TapOn(Vec3 worldPoint) {
        const Vec3 p = Camera::Main(*world)->WorldToScreenPoint(worldPoint);
        Tap({p.x, p.y});
    }
    void Tap(Vec2 at) {
        world->GetInput().Queue({InputEvent::Kind::Down, 0, at, {}});
        world->Step(kFrame);
        world->GetInput().Queue({InputEvent::Kind::Up, 0, at, {}});
        world->Step(kFrame);
    }

    std::unique_ptr<Log::Capture> log;
    std::unique_ptr<World> world;
};

struct ReachCase {
    const char* name;
    float distance;       // from the eyes to the ladder's face
    const char* blocker;  // moved in halfway, or none
    bool climbs;
};
const ReachCase kReachCases[] = {
    {"1.9 away", 1.9f, nullptr, true},
    {"2.5 away: out of reach", 2.5f, nullptr, false},
    {"1.9 away behind a trigger volume", 1.9f, "Zone", true},
    {"1.9 away behind a pane of glass", 1.9f, "Glass", false},
};

TEST_F(Ladders, ATapClimbsWithinReachWithNothingSolidNearer) {
    EXPECT_FALSE(LadderInteraction::isClimbing) << "cleared when the body was created";
    for (const ReachCase& c : kReachCases) {
        TearDown();
        SetUp();
        const float z = kLadderFace - c.distance;
        Stand({0, 0, z});
        if (c.blocker)
            Place(c.blocker, {0, 1.5f, z + c.distance / 2});
        TapAhead();
        EXPECT_EQ(LadderInteraction::isClimbing, c.climbs) << c.name;
    }
}

TEST_F(Ladders, DynamiteInTheHandRefusesTheClimb) {
    Stand({0, 0, kLadderFace - 1.5f});
    ItemInHand& hand = *Body().GetComponent<ItemInHand>();
    hand.ShowItemInHand(*world->FindByName("Dynamite")->GetComponent<PickupItem>());
    TapAhead();
    EXPECT_FALSE(LadderInteraction::isClimbing);
    hand.ClearCurrentItem(true);
    TapAhead();
    EXPECT_TRUE(LadderInteraction::isClimbing);
}

TEST_F(Ladders, TheClimbCarriesTheBodyUpAndGivesItBackLookingDownThenLocksTapsFor2Point5Seconds) {
    Stand({0.3f, 0, kLadderFace - 1.5f}, -10);  // off the foot and turned: the climb starts from it
    TapAhead();
    ASSERT_TRUE(LadderInteraction::isClimbing);
    EXPECT_FALSE(Body().GetComponent<CharacterController>()->Enabled());
    EXPECT_FALSE(Movement().Enabled());
    EXPECT_FALSE(Shown("HUD/Joystick"));
    EXPECT_TRUE(Body().GetComponent<ItemInHand>()->isInteractionActive);
    EXPECT_TRUE(Find("Player/ClimbUpSound").GetComponent<AudioSource>()->IsPlaying());
    Seconds(kClimbUpSeconds);
    ASSERT_FALSE(LadderInteraction::isClimbing);
    // At the clip's end: 3 up and 0.95 on from the foot, which is 0.4 before the ladder.
    const Vec3 end = Find("Ladder/ClimbEnd").Position();
    EXPECT_NEAR(glm::distance(Body().Position(), end), 0, 0.05f);
    EXPECT_TRUE(Body().GetComponent<CharacterController>()->Enabled());
    EXPECT_TRUE(Movement().Enabled());
    EXPECT_FALSE(BodyAnimator().Enabled());
    EXPECT_EQ(Movement().GetRotation(), Vec2(10, 0));
    EXPECT_TRUE(Shown("HUD/Joystick"));
    EXPECT_FALSE(Body().GetComponent<ItemInHand>()->isInteractionActive);
    // The top is within reach from up there, but taps wait out the lock.
    EXPECT_TRUE(Ladder().isCooldown);
    Body().SetRotation(QuatFromEuler({0, 180, 0}));
    world->GetService<Physics>().SyncTransforms();
    const Vec3 handholds = Find("LadderTop").Position() + Vec3(0, 0.8f, 0.075f);
    TapOn(handholds);
    EXPECT_FALSE(LadderInteraction::isClimbing);
    Seconds(2.5f);
    EXPECT_FALSE(Ladder().isCooldown);
    TapOn(handholds);
    EXPECT_TRUE(LadderInteraction::isClimbing);
}

TEST_F(Ladders, TheLadderTopIsAWindowClimbedDown) {
    const Vec3 top = Find("LadderTop/ClimbStart").Position();
    Stand(top, 180);
    Seconds(0.2f);
    // The handholds stand 1.1 above the floor: below the eyes, so the tap looks down at them.
    TapOn(Find("LadderTop").Position() + Vec3(0, 0.8f, 0.075f));
    ASSERT_TRUE(LadderInteraction::isClimbing);
    Seconds(0.1f);
    EXPECT_TRUE(BodyAnimator().GetCurrentStateInfo(0).IsName("ClimbDown"));
    EXPECT_TRUE(Find("Player/ClimbDownSound").GetComponent<AudioSource>()->IsPlaying());
    Seconds(kClimbDownSeconds);
    EXPECT_FALSE(LadderInteraction::isClimbing);
    EXPECT_NEAR(glm::distance(Body().Position(), Find("LadderTop/ClimbEnd").Position()), 0, 0.05f);
}

TEST_F(Ladders, AClimbThatCouldNotEndOrWouldPassSomethingSolidIsRefused) {
    Stand({0, 0, kLadderFace - 1.5f});
    // A board shut over the foot of the ladder, 2.9 up: a nailed hatch.
    Place("Hatch", {0, 2.9f, 1.6f});
    TapAhead();
    EXPECT_FALSE(LadderInteraction::isClimbing);
    Place("Hatch", {8, 2.9f, 8});
    // No animator to play the climb: the body keeps its controls.
    Ladder().animator.Reset();
    TapAhead();
    EXPECT_FALSE(LadderInteraction::isClimbing);
    EXPECT_TRUE(Movement().Enabled());
    EXPECT_TRUE(log->Contains("the climb is refused", LogLevel::Warning));
}

TEST_F(Ladders, AClimbWhoseStateNeverEndsIsCutShort) {
    Stand({0, 0, kLadderFace - 1.5f});
    TapAhead();
    ASSERT_TRUE(LadderInteraction::isClimbing);
    BodyAnimator().speed = 0;  // the climb's state stands still and is never left
    Seconds(5.5f);
    EXPECT_TRUE(LadderInteraction::isClimbing);
    Seconds(0.6f);  // past the 6-s time-out
    EXPECT_FALSE(LadderInteraction::isClimbing);
    EXPECT_TRUE(Movement().Enabled());
    EXPECT_TRUE(Body().GetComponent<CharacterController>()->Enabled());
}

TEST_F(Ladders, TheSprintsSwingGoesOnAfterAClimb) {
    Stand({0, 0, kLadderFace - 1.5f});
    TapAhead();
    Seconds(kClimbUpSeconds + 2.5f);
    ASSERT_FALSE(LadderInteraction::isClimbing);
    Animator& hands = *Find("Player/Camera/Hands").GetComponent<Animator>();
    EXPECT_TRUE(hands.Enabled());
    // A sprint as the desktop's Shift makes it: the stick forward, a finger resting in the run
    // panel (90 % across, 15 % up).
    world->GetInput().SetJoystickOverride({0, 1});
    world->GetInput().Queue({InputEvent::Kind::Down, 5, {1152, 108}, {}});
    Seconds(0.5f);
    EXPECT_TRUE(Movement().isRunning);
    EXPECT_TRUE(hands.GetCurrentStateInfo(0).IsName("Run"));
}

}  // namespace
}  // namespace lk::test
