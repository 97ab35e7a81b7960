// Sprinting: the latch on the joystick, the time limit, the cooldowns, squat zones, the
// indicator and the wider view.
#include <algorithm>
#include <cmath>

#include "player_world.h"

namespace lk::test {
namespace {

class Sprint : public PlayerWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(loaded);
        Settle();  // also lays the HUD out, so the run panel has its place on the screen
    }
    PlayerMovement& m() { return Movement(); }
};

TEST_F(Sprint, AFingerInTheRunPanelSprintsOnlyOnceTheStickHasBeenOffCentre) {
    Log::Capture log;
    Down(1, kRunPoint);
    Frames(10);
    EXPECT_FALSE(m().isRunning) << "the stick is centred";
    Stick({0, 1});
    Frames(1);
    EXPECT_TRUE(m().isRunning);
    EXPECT_EQ(log.Count("Running started"), 1u);
    Stick({0, 0});
    Frames(10);
    EXPECT_TRUE(m().isRunning) << "once started it goes on with the stick centred";
    Up(1, kRunPoint);
    Frames(2);  // the lift's own frame still counts the finger
    EXPECT_FALSE(m().isRunning);
    EXPECT_EQ(log.Count("Running stopped"), 1u);
    // The screen was free of fingers: the latch is gone. Wait out the cooldown and try again.
    Frames(int(std::ceil(m().cooldownTime / kFrame)) + 1);
    ASSERT_FALSE(m().isOnCooldown);
    Down(1, kRunPoint);
    Frames(10);
    EXPECT_FALSE(m().isRunning);
}

TEST_F(Sprint, CooldownAfterASprintThatRanOutAndOneEndedEarly) {
    // Frames are 1/64 s and the duration grows by one frame in each frame the finger is counted,
    // the first included. 128 frames make exactly 2 s, which does not exceed maxRunTime: the
    // 129th ends it, and 129/64 s earns 2.5 times that. Lifted after 64 frames (the lift's own
    // frame counts), 1 s of sprint earns half the rate: 1.25 s.
    struct Case {
        const char* name;
        int framesCounted;
        bool lift;
        float cooldown;
    };
    for (const Case c : {Case{"ran out", 129, false, 129 / 64.0f * 2.5f}, Case{"lifted", 64, true, 1.25f}}) {
        Stick({0, 1});
        Down(1, kRunPoint);
        Frames(c.framesCounted - 1);
        EXPECT_TRUE(m().isRunning) << c.name;
        if (c.lift)
            Up(1, kRunPoint);
        Frames(1);  // the last frame that counts
        if (c.lift) {
            EXPECT_TRUE(m().isRunning) << c.name << ": the lift's own frame still counts the finger";
            Frames(1);  // the first frame without a finger stops it
        }
        EXPECT_FALSE(m().isRunning) << c.name;
        EXPECT_FLOAT_EQ(m().runDuration, c.framesCounted * kFrame) << c.name;
        EXPECT_TRUE(m().isOnCooldown) << c.name;
        EXPECT_FLOAT_EQ(m().cooldownTime, c.cooldown) << c.name;
        // The cooldown runs out on the frame that brings it to zero or below.
        const int cooldownFrames = int(std::ceil(c.cooldown / kFrame));
        Frames(cooldownFrames - 1);
        EXPECT_TRUE(m().isOnCooldown) << c.name;
        Frames(1);
        EXPECT_FALSE(m().isOnCooldown) << c.name;
        EXPECT_FALSE(m().isRunning) << c.name << ": nothing else happens in that frame";
        if (!c.lift) {
            Frames(1);
            EXPECT_TRUE(m().isRunning) << "the finger never left: the next frame sprints again";
            Up(1, kRunPoint);
        }
        Stick({0, 0});
        Frames(int(std::ceil(3 / kFrame)));  // let any new cooldown pass
    }
}

TEST_F(Sprint, EnteringASquatZoneStopsASprintAtOnceAndNoneStartsThere) {
    Stick({0, 1});
    Down(1, kRunPoint);
    Frames(8);
    ASSERT_TRUE(m().isRunning);
    Teleport({6, 0.05f, -6});  // inside LowZone
    for (int i = 0; i < 4 && !m().inSquatZone; ++i)
        Frames(1);
    ASSERT_TRUE(m().inSquatZone);
    EXPECT_FALSE(m().isRunning);
    Frames(int(std::ceil(m().cooldownTime / kFrame)) + 5);
    EXPECT_FALSE(m().isOnCooldown);
    EXPECT_FALSE(m().isRunning) << "no sprint inside a squat zone";
}

TEST_F(Sprint, TheIndicatorDrainsWhileSprintingAndTheViewWidens) {
    SceneObject& indicator = m().runVisualPanel->Object();
    EXPECT_FALSE(indicator.ActiveSelf());
    const float fov0 = m().mainCamera->fieldOfView;
    ASSERT_FLOAT_EQ(fov0, m().normalFOV);
    Stick({0, 1});
    Down(1, kRunPoint);
    const int n = 20;
    Frames(n);
    ASSERT_TRUE(m().isRunning);
    EXPECT_TRUE(indicator.ActiveSelf());
    EXPECT_TRUE(m().runVisualAnimator->GetCurrentStateInfo(0).IsName("RunVisualAnimation"));
    EXPECT_TRUE(m().playerAnimator->GetBool("isRunning"));
    // Each late phase closes a share fovTransitionSpeed × frame time of the gap.
    const float gap =
        (m().runningFOV - m().normalFOV) * std::pow(1 - m().fovTransitionSpeed * kFrame, float(n));
    EXPECT_NEAR(m().mainCamera->fieldOfView, m().runningFOV - gap, 1e-3f);
    // The head bob: the camera rises and falls about where it was when the sprint began.
    const float t = float(world.GetTime().time);
    EXPECT_NEAR(Camera().LocalPosition().y,
                m().originalCameraPosition.y + std::sin(t * m().bobbingSpeed) * m().bobbingAmount, 1e-4f);
    Up(1, kRunPoint);
    Frames(2);
    EXPECT_FALSE(indicator.ActiveSelf());
    EXPECT_FALSE(m().playerAnimator->GetBool("isRunning"));
    EXPECT_EQ(Camera().LocalPosition(), m().originalCameraPosition);
}

TEST_F(Sprint, TheHandsSwingAfterTheBodyStoodUpAndItsAnimatorWasSwitchedOff) {
    // The body's controller plays the stand-up and is switched off after it, as the intro and a
    // knockout's wake-up do; the sprint's swing has its own controller and must not care.
    Animator& body = *Body().GetComponent<Animator>();
    body.SetEnabled(true);
    body.SetTrigger("StandUp");
    Frames(int(3.8f / kFrame));
    EXPECT_TRUE(body.GetCurrentStateInfo(0).IsName("StandUp"));
    EXPECT_NEAR(Camera().LocalPosition().y, 1.65f, 1e-3f) << "the stand-up ends at eye height";
    body.SetEnabled(false);

    SceneObject& hands = *Camera().FindChild("Hands");
    ASSERT_NE(m().playerAnimator.Get(), &body);
    Stick({0, 1});
    Down(1, kRunPoint);
    // The swing reaches 0.03 to each side within a stride of 0.6 s, after a 0.15 s blend in.
    float widest = 0;
    for (int i = 0; i < int(0.9f / kFrame); ++i) {
        Frames(1);
        widest = std::max(widest, std::abs(hands.LocalPosition().x));
    }
    ASSERT_TRUE(m().isRunning);
    EXPECT_GT(widest, 0.02f);
}

}  // namespace
}  // namespace lk::test
