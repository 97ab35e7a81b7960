// The lift: the call buttons' reach and stops, the first finger only, boarding by a tap on the
// cabin, the ride a third of the size under the cabin, the exit at the other stop at full size,
// the travel sound's rise, taps through the interface, and a rider let go by a knockout.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "game/player/lift_controller.h"
#include "game/player/player_movement.h"

namespace lk::test {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kRise = 2.75f;             // from stop A to stop B
constexpr float kTripSeconds = kRise / 2;  // at 2 units a second
// Boarding: two fades of 0.2 s, each a frame or so more for its steps.
constexpr float kFadesSeconds = 0.5f;

class Lift : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        log = std::make_unique<Log::Capture>();
        world = std::make_unique<World>();
        std::string error;
        ASSERT_TRUE(world->LoadSceneNow("tests/content/lift/room.yaml", error)) << error;
        Seconds(0.3f);
    }
    void TearDown() override {
        world.reset();
        log.reset();
        Log::SetEcho(true);
    }

    LiftController& Controller() { return *world->FindByPath("Lift/Cabin")->GetComponent<LiftController>(); }
    SceneObject& Cabin() { return *world->FindByPath("Lift/Cabin"); }
    SceneObject& Body() { return *world->FindWithTag("Player"); }
    SceneObject& Find(const char* path) { return *world->FindByPath(path); }
    PlayerMovement& Movement() { return *Body().GetComponent<PlayerMovement>(); }

    void Seconds(float s) {
        for (float t = 0; t < s; t += kFrame)
            world->Step(kFrame);
    }
    /// Stands the body on the floor at `floorY` with its camera `distance` from the point, east of
    /// it, facing west.
    void StandEastOf(Vec3 point, float distance, float floorY = 0) {
        const float eyes = floorY + 1.65f, high = eyes - point.y;
        const float across = std::sqrt(distance * distance - high * high);
        Body().SetPositionAndRotation({point.x + across, floorY, point.z}, QuatFromEuler({0, -90, 0}));
        Movement().SetRotation(Vec2(0));
        world->GetService<Physics>().SyncTransforms();
        Seconds(0.05f);
    }
    Vec2 ScreenPoint(Vec3 worldPoint) {
        const Vec3 p = Camera::Main(*world)->WorldToScreenPoint(worldPoint);
        return {p.x, p.y};
    }
    void Tap(Vec2 at, int finger = 0) {
        world->GetInput().Queue({InputEvent::Kind::Down, finger, at, {}});
        world->Step(kFrame);
        world->GetInput().Queue({InputEvent::Kind::Up, finger, at, {}});
        world->Step(kFrame);
    }
    void TapOn(const char* path) { Tap(ScreenPoint(Find(path).Position())); }
    void TapCabin() { Tap(ScreenPoint(Cabin().Position() + Vec3(0.5f, 1.5f, 0))); }
    bool Lit(const char* path) {
        return Find(path).GetComponent<MeshRenderer>()->GetMaterial().IsKeywordEnabled("_EMISSION");
    }

    std::unique_ptr<Log::Capture> log;
    std::unique_ptr<World> world;
};

TEST_F(Lift, ACallForTheStopItStandsAtDoesNothingAndTheOtherSendsTheEmptyCabin) {
    const Vec3 a = Find("Lift/PointA").Position();
    StandEastOf(Find("Lift/CallButtonA").Position(), 1.5f);
    TapOn("Lift/CallButtonA");
    Seconds(0.1f);
    EXPECT_FALSE(Controller().liftInMotion);
    EXPECT_FALSE(Find("Lift/LiftNotice/Panel").ActiveSelf());
    // ButtonB from up its own stop's floor, 1.5 from it.
    StandEastOf(Find("Lift/CallButtonB").Position(), 1.5f, kRise);
    TapOn("Lift/CallButtonB");
    EXPECT_TRUE(Controller().liftInMotion);
    EXPECT_TRUE(Lit("Lift/CallButtonB"));
    EXPECT_TRUE(Find("Lift/LiftNotice/Panel").ActiveSelf());
    Seconds(kTripSeconds + 0.05f);
    EXPECT_FALSE(Controller().liftInMotion);
    EXPECT_FALSE(Lit("Lift/CallButtonB"));
    EXPECT_NEAR(Cabin().Position().y, a.y + kRise, 1e-4f);
    Seconds(2.6f - kTripSeconds);  // the notice: 2 s shown, then 0.5 s to go
    EXPECT_FALSE(Find("Lift/LiftNotice/Panel").ActiveSelf());
}

TEST_F(Lift, ACallButtonAnswersWithinTwoUnitsOfTheCamera) {
    struct Case {
        float distance;
        bool answers;
    };
    for (const Case& c : {Case{2.0f - 0.01f, true}, Case{2.5f, false}}) {
        TearDown();
        SetUp();
        // The cabin up at B first, so that ButtonA has somewhere to send it.
        Controller().HandleButtonPress({.object = &Find("Lift/CallButtonB")});
        Seconds(kTripSeconds + 0.1f);
        StandEastOf(Find("Lift/CallButtonA").Position(), c.distance);
        TapOn("Lift/CallButtonA");
        EXPECT_EQ(Controller().liftInMotion, c.answers) << c.distance;
    }
}

TEST_F(Lift, OnlyTheFirstFingerOperatesIt) {
    StandEastOf(Find("Lift/CallButtonB").Position(), 1.5f, kRise);
    world->GetInput().Queue({InputEvent::Kind::Down, 0, {1000, 650}, {}});  // resting on empty air
    world->Step(kFrame);
    Tap(ScreenPoint(Find("Lift/CallButtonB").Position()), 1);
    EXPECT_FALSE(Controller().liftInMotion);
}

TEST_F(Lift, TheRideCarriesAThirdOfThePlayerUnderTheCabinAndLetsItOutAtTheOtherStop) {
    StandEastOf(Cabin().Position() + Vec3(0, 1.5f, 0), 3);  // any distance will do
    TapCabin();
    TapCabin();  // a second boarding during the fades is refused
    EXPECT_FALSE(Movement().Enabled()) << "movement goes before the body is attached";
    Seconds(kFadesSeconds);
    ASSERT_EQ(Body().Parent(), &Find("Lift/Cabin/Interior"));
    EXPECT_NEAR(Body().LocalScale().x, 0.333f, 1e-4f);
    EXPECT_TRUE(Controller().moving);
    Seconds(kTripSeconds / 2);
    // Halfway up, the body rides with the cabin.
    EXPECT_NEAR(Body().Position().y, Cabin().Position().y + 0.05f, 1e-3f);
    Seconds(kTripSeconds / 2 + kFadesSeconds + 0.1f);
    EXPECT_EQ(Body().Parent(), nullptr);
    EXPECT_EQ(Body().LocalScale(), Vec3(1));
    EXPECT_TRUE(Movement().Enabled());
    EXPECT_LT(glm::distance(Body().Position(), Find("Lift/ExitB").Position()), 0.05f);
    EXPECT_FALSE(Controller().moving || Controller().liftInMotion);
    EXPECT_NEAR(Cabin().Position().y, Find("Lift/PointB").Position().y, 1e-4f);
}

TEST_F(Lift, TheTravelSoundStartsSilentAndIsFull2Point3SecondsIn) {
    Controller().HandleButtonPress({.object = &Find("Lift/CallButtonB")});
    AudioSource& sound = *Controller().liftAudioSource;
    EXPECT_FLOAT_EQ(sound.Volume(), 0);
    Seconds(1.3f);  // 1 s into the 2-s rise that follows the 0.3-s wait: halfway
    EXPECT_NEAR(sound.Volume(), 0.5f, 0.05f);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(sound.Volume(), 1);
}

TEST_F(Lift, ATapOverTheInterfaceInFrontOfTheCabinDoesNotBoardIt) {
    // 0.58 before its doorless face: the cabin fills the whole view.
    StandEastOf(Cabin().Position() + Vec3(0, 1.65f, 0), 1.1f);
    world->GetService<Interface>().UpdateLayout();
    const ScreenRect& stick = Find("HUD/Joystick").GetComponent<RectTransform>()->WorldRect();
    const Vec2 onStick{stick.x + stick.width / 2, stick.y + stick.height / 2};
    // The cabin lies under the stick: the ray from there meets it first.
    const CameraRay view = Camera::Main(*world)->ScreenPointToRay(onStick);
    RaycastHit hit;
    ASSERT_TRUE(world->GetService<Physics>().Raycast({view.origin, view.direction}, 10, hit));
    ASSERT_EQ(hit.object, &Cabin());
    Tap(onStick);
    Seconds(kFadesSeconds);
    EXPECT_EQ(Body().Parent(), nullptr);
    EXPECT_FALSE(Controller().moving);
}

TEST_F(Lift, AKnockoutDuringTheRideLetsTheRiderGoAtFullSize) {
    StandEastOf(Cabin().Position() + Vec3(0, 1.5f, 0), 3);
    TapCabin();
    Seconds(kFadesSeconds + kTripSeconds / 2);
    ASSERT_EQ(Body().Parent(), &Find("Lift/Cabin/Interior"));
    Controller().DetachPlayer();
    EXPECT_EQ(Body().Parent(), nullptr);
    EXPECT_EQ(Body().LocalScale(), Vec3(1));
    Seconds(kTripSeconds + kFadesSeconds);
    EXPECT_EQ(Body().Parent(), nullptr) << "the arrival lets out nobody";
}

}  // namespace
}  // namespace lk::test

namespace lk::test {
namespace {

// The game scene's lift, in its shaft by the kitchen: called from the kitchen, boarded over the
// rail and ridden down to the cellar. The intro is left out: it holds the player, and its
// advertisement covers the screen, at the start.
TEST(LiftInTheHouse, IsCalledToTheKitchenAndCarriesThePlayerDownToTheCellar) {
    Log::SetEcho(false);
    World world;
    world.GetService<Navigation>().SetCacheFolder("");
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("Scenes/Bazovaya", error)) << error;
    if (SceneObject* intro = world.FindByName("IntroCanvas"))
        world.Destroy(*intro);
    world.Step(kFrame);
    SceneObject& body = *world.FindWithTag("Player");
    SceneObject& cabin = *world.FindByPath("Lift/Cabin");
    // The enemy's mesh has nothing in the shaft, at either stop: the 1.2-wide shaft less the
    // agent's 0.4 on each side would leave a strip along its middle, were there walkable floor.
    for (const char* exit : {"Lift/ExitA", "Lift/ExitB"}) {
        NavMeshHit hit;  // where the mesh is, the same test finds it
        EXPECT_TRUE(
            world.GetService<Navigation>().SamplePosition(world.FindByPath(exit)->Position(), 0.35f, hit))
            << exit;
    }
    for (const char* stop : {"Lift/PointA", "Lift/PointB"}) {
        NavMeshHit hit;
        EXPECT_FALSE(
            world.GetService<Navigation>().SamplePosition(world.FindByPath(stop)->Position(), 0.35f, hit))
            << stop;
    }
    LiftController& lift = *cabin.GetComponent<LiftController>();
    auto seconds = [&](float s) {
        for (float t = 0; t < s; t += kFrame)
            world.Step(kFrame);
    };
    auto tapOn = [&](Vec3 point) {
        const Vec3 p = Camera::Main(world)->WorldToScreenPoint(point);
        world.GetInput().Queue({InputEvent::Kind::Down, 0, {p.x, p.y}, {}});
        world.Step(kFrame);
        world.GetInput().Queue({InputEvent::Kind::Up, 0, {p.x, p.y}, {}});
        world.Step(kFrame);
    };
    // On the kitchen's exit point, facing the shaft (west).
    body.SetPositionAndRotation(world.FindByPath("Lift/ExitB")->Position(), QuatFromEuler({0, -90, 0}));
    if (PlayerMovement* movement = body.GetComponent<PlayerMovement>()) {
        movement->SetEnabled(true);
        movement->SetRotation(Vec2(20, 0));  // looking a little down at the button
    }
    world.GetService<Physics>().SyncTransforms();
    seconds(0.2f);
    tapOn(world.FindByPath("Lift/CallButtonB")->Position());
    EXPECT_TRUE(lift.liftInMotion) << "the kitchen's call button answers";
    seconds(kTripSeconds + 0.2f);
    ASSERT_NEAR(cabin.Position().y, 0, 1e-3f);
    tapOn(cabin.Position() + Vec3(0, 1.4f, 0));  // over the rail
    seconds(kFadesSeconds + kTripSeconds + kFadesSeconds + 0.2f);
    EXPECT_NEAR(cabin.Position().y, -2.75f, 1e-3f);
    EXPECT_EQ(body.Parent(), nullptr);
    EXPECT_LT(glm::distance(body.Position(), world.FindByPath("Lift/ExitA")->Position()), 0.1f);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace lk::test
