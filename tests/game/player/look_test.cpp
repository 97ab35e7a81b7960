// Turning the view: which finger looks, how far a drag turns, the pitch limits and the camera
// that eases back after a knockout's reset.
#include <cmath>

#include "engine/render.h"
#include "player_world.h"

namespace lk::test {
namespace {

constexpr Vec2 kLookAt{700, 500};  // right of the left third, above the run panel

float YawOf(const SceneObject& o) {
    return o.LocalEulerAngles().y;
}

class Look : public PlayerWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(loaded);
        Settle();
    }
    // A drag of `dx` pixels turns the yaw by dx × sensitivity / 60 degrees at any frame rate.
    float TurnFor(float dx) { return dx * sensitivity() / 60; }
    float sensitivity() { return Movement().sensitivity; }
    // One finger goes down, moves once and lifts: its one move turns the view.
    void Drag(Vec2 from, Vec2 to) {
        Down(1, from);
        Frames(1);
        MoveTo(1, to);
        Frames(1);
        Up(1, to);
        Frames(1);
    }
};

TEST_F(Look, ATouchAtExactlyOneThirdDoesNotLookOnePixelRightDoes) {
    // 1280 / 3 = 426 after integer division: 426 is still the left third, 427 is not.
    struct Case {
        float x;
        bool looks;
    };
    for (const Case c : {Case{426, false}, Case{427, true}}) {
        Movement().SetCameraRotation(Vec2(0));
        Down(1, {c.x, 500});
        Frames(1);
        MoveTo(1, {c.x + 64, 500});
        Frames(1);
        EXPECT_FLOAT_EQ(Movement().rotation.y, c.looks ? TurnFor(64) : 0) << c.x;
        EXPECT_NEAR(YawOf(Camera()), Movement().rotation.y, 1e-3f) << c.x;
        Up(1, {c.x + 64, 500});
        Frames(2);
    }
}

TEST_F(Look, TheNewestFingerLooksAndNoOtherTakesOverWhenItLifts) {
    Down(1, kLookAt);
    Frames(1);
    Down(2, kLookAt + Vec2(100, 0));
    Frames(1);
    MoveTo(1, kLookAt + Vec2(40, 0));
    MoveTo(2, kLookAt + Vec2(120, 0));  // only this one turns the view
    Frames(1);
    EXPECT_FLOAT_EQ(Movement().rotation.y, TurnFor(20));
    Up(2, kLookAt + Vec2(120, 0));
    Frames(1);
    EXPECT_EQ(Movement().activeTouchId, -1);
    MoveTo(1, kLookAt + Vec2(80, 0));  // still down, but it began before the lifted one
    Frames(1);
    EXPECT_FLOAT_EQ(Movement().rotation.y, TurnFor(20));
    Down(3, kLookAt + Vec2(0, -100));  // a new touch takes over
    Frames(1);
    MoveTo(3, kLookAt + Vec2(10, -100));
    Frames(1);
    EXPECT_EQ(Movement().activeTouchId, 3);
    EXPECT_FLOAT_EQ(Movement().rotation.y, TurnFor(30));
}

TEST_F(Look, PitchStopsAtEightyNineDegreesAndYawGoesRoundFreely) {
    // Dragging down looks down: 350 pixels make 350 × 9 / 60 = 52.5 degrees, 600 more stop at 89.
    Drag({700, 650}, {700, 300});
    EXPECT_FLOAT_EQ(Movement().rotation.x, TurnFor(350));
    Drag({700, 650}, {700, 50});
    EXPECT_FLOAT_EQ(Movement().rotation.x, 89);
    for (int i = 0; i < 2; ++i)
        Drag({700, 50}, {700, 650});
    EXPECT_FLOAT_EQ(Movement().rotation.x, -89);
    // Six drags of 500 pixels to the right: past a full turn, and not wrapped.
    for (int i = 0; i < 6; ++i)
        Drag({700, 500}, {1200, 500});
    EXPECT_NEAR(Movement().rotation.y, 6 * TurnFor(500), 1e-3f);
    EXPECT_GT(Movement().rotation.y, 360);
}

TEST_F(Look, ASwipeTurnsAsFarAtAnyFrameRateAndNotAtAllWithGameTimeStopped) {
    // 300 pixels in a quarter of a second, in as many frames as the rate gives.
    struct Case {
        float hz;
        float timeScale;
        float turn;
    };
    for (const Case c :
         {Case{30, 1, TurnFor(300)}, Case{60, 1, TurnFor(300)}, Case{144, 1, TurnFor(300)}, Case{60, 0, 0}}) {
        Movement().SetCameraRotation(Vec2(0));
        world.GetTime().timeScale = c.timeScale;
        const int frames = int(c.hz / 4);
        Down(1, kLookAt);
        world.Step(1 / c.hz);
        for (int i = 1; i <= frames; ++i) {
            MoveTo(1, kLookAt + Vec2(300.0f * float(i) / float(frames), 0));
            world.Step(1 / c.hz);
        }
        Up(1, kLookAt + Vec2(300, 0));
        world.Step(1 / c.hz);
        EXPECT_NEAR(Movement().rotation.y, c.turn, 1e-3f) << c.hz << " Hz, time scale " << c.timeScale;
    }
}

TEST_F(Look, ASwipeAcrossTheScreenTurnsAsFarAtHalfTheRenderResolution) {
    // At half scale the touch space is 640 across instead of 1280: the same swipe, half the screen's
    // width, is 320 of its pixels and must turn as far as 640 window pixels do.
    Graphics& graphics = world.GetService<Graphics>();
    ASSERT_EQ(graphics.NativeWidth(), 1280);
    graphics.SetRenderResolution(640, 360);
    ASSERT_EQ(world.GetScreen().width, 640);
    Movement().SetCameraRotation(Vec2(0));
    Drag({400, 250}, {400 + 320, 250});
    EXPECT_NEAR(Movement().rotation.y, TurnFor(640), 1e-3f);
}

TEST_F(Look, AfterAResetTheAnglesAreZeroAtOnceAndTheCameraEasesBackUntilTheStickMoves) {
    Movement().SetCameraRotation(Vec2(0, 90));
    Frames(2);
    ASSERT_NEAR(YawOf(Camera()), 90, 1e-3f);
    Movement().ResetJoystickInput();
    EXPECT_EQ(Movement().rotation, Vec2(0));
    EXPECT_EQ(Movement().activeTouchId, -1);
    // Each idle walking step (the reset's own, then every frame's) slerps the camera a share
    // 5 × frame time of the way back.
    const float keep = 1 - 5 * kFrame;
    EXPECT_NEAR(YawOf(Camera()), 90 * keep, 1e-2f);
    Frames(3);
    EXPECT_NEAR(YawOf(Camera()), 90 * std::pow(keep, 4.0f), 1e-2f);
    Stick({0, 1});
    Frames(1);
    EXPECT_NEAR(YawOf(Camera()), 0, 1e-3f);
}

TEST_F(Look, TheHighlightCameraFollowsTheMainCamera) {
    Drag(kLookAt, kLookAt + Vec2(200, -80));
    const lk::Camera& main = *Movement().mainCamera;
    const lk::Camera& highlight = *Movement().highlightCamera;
    EXPECT_NEAR(glm::length(highlight.Object().Position() - main.Object().Position()), 0, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(highlight.Object().Rotation(), main.Object().Rotation())), 1, 1e-6f);
    EXPECT_EQ(highlight.fieldOfView, main.fieldOfView);
}

}  // namespace
}  // namespace lk::test
