// Window events become the core's touches, keys and joystick deflection.
#include <SDL.h>

#include "tests/engine/render/display_fixture.h"
#include "tests/engine/render/sdl_events.h"

namespace lk::test {
namespace {

using Phase = TouchPhase;

class InputMapping : public DisplayFixture {
protected:
    const Input& In() { return GetWorld().GetInput(); }
};

// One finger over six frames, the same script a touch screen would send. Positions: SDL gives
// 0..1 from the top-left; the screen is 160×90 from the bottom-left, so (0.25, 0.5) is (40, 45)
// and (0.5, 0.25) is (80, 67.5).
TEST_F(InputMapping, TouchPhasesFollowTheFingerFrameByFrame) {
    struct Step {
        FingerAction action;
        bool push;
        float x, y;
        int count;
        Phase phase;
        Vec2 position, delta;
    };
    const Step steps[] = {
        {FingerAction::Down, true, 0.25f, 0.5f, 1, Phase::Began, {40, 45}, {0, 0}},
        {FingerAction::Move, false, 0, 0, 1, Phase::Stationary, {40, 45}, {0, 0}},
        {FingerAction::Move, true, 0.5f, 0.25f, 1, Phase::Moved, {80, 67.5f}, {40, 22.5f}},
        {FingerAction::Move, false, 0, 0, 1, Phase::Stationary, {80, 67.5f}, {0, 0}},
        {FingerAction::Up, true, 0.5f, 0.25f, 1, Phase::Ended, {80, 67.5f}, {0, 0}},
        {FingerAction::Move, false, 0, 0, 0, Phase::Ended, {0, 0}, {0, 0}},
    };
    int frame = 0;
    for (const Step& s : steps) {
        if (s.push)
            PushFinger(s.action, 77, s.x, s.y);
        Frame();
        ++frame;
        ASSERT_EQ(In().TouchCount(), s.count) << "frame " << frame;
        if (s.count == 0)
            continue;
        const Touch& t = In().GetTouch(0);
        EXPECT_EQ(t.fingerId, 1) << "touch fingers are numbered from 1; 0 is the mouse";
        EXPECT_EQ(t.phase, s.phase) << "frame " << frame;
        EXPECT_NEAR(t.position.x, s.position.x, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(t.position.y, s.position.y, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(t.deltaPosition.x, s.delta.x, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(t.deltaPosition.y, s.delta.y, 1e-3f) << "frame " << frame;
    }
}

TEST_F(InputMapping, FingersGetTheLowestFreeIdAndAreCancelledWhenFocusIsLost) {
    PushFinger(FingerAction::Down, 500, 0.1f, 0.1f);
    PushFinger(FingerAction::Down, 9000, 0.9f, 0.9f);
    Frame();
    ASSERT_EQ(In().TouchCount(), 2);
    EXPECT_EQ(In().GetTouch(0).fingerId, 1);
    EXPECT_EQ(In().GetTouch(1).fingerId, 2);
    PushFinger(FingerAction::Up, 500, 0.1f, 0.1f);
    Frame();
    Frame();
    PushFinger(FingerAction::Down, 42, 0.5f, 0.5f);  // takes the freed id 1
    PushFocusLost();
    Frame();
    ASSERT_EQ(In().TouchCount(), 2);
    // The id-2 finger was down before: it ends as cancelled now. The new one began this frame,
    // so the core plays its cancel in the next frame, keeping the press visible.
    const Touch& held = In().GetTouch(0).fingerId == 2 ? In().GetTouch(0) : In().GetTouch(1);
    EXPECT_EQ(held.phase, Phase::Cancelled);
    Frame();
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).fingerId, 1);
    EXPECT_EQ(In().GetTouch(0).phase, Phase::Cancelled);
}

// The mouse is finger 0 while its left button is down; the mouse events SDL makes up from
// touches are dropped, so a tap on a touch screen is not seen twice.
TEST_F(InputMapping, TheMouseIsFingerZeroAndTouchMadeMouseEventsAreDropped) {
    PushMouseButton(40, 30, true, /*synthetic=*/true);
    PushMouseMotion(50, 30);  // no button held: no finger
    Frame();
    EXPECT_EQ(In().TouchCount(), 0);
    PushMouseButton(40, 30, true);
    Frame();
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).fingerId, 0);
    // Window y 30 from the top of 90 is 60 from the bottom.
    EXPECT_NEAR(In().GetTouch(0).position.x, 40, 1e-3f);
    EXPECT_NEAR(In().GetTouch(0).position.y, 60, 1e-3f);
    PushMouseMotion(45, 35);
    PushMouseMotion(60, 40);  // moves within one frame merge into one
    Frame();
    EXPECT_EQ(In().GetTouch(0).phase, Phase::Moved);
    EXPECT_NEAR(In().GetTouch(0).deltaPosition.x, 20, 1e-3f);
    EXPECT_NEAR(In().GetTouch(0).deltaPosition.y, -10, 1e-3f);
    PushMouseButton(60, 40, false);
    Frame();
    EXPECT_EQ(In().GetTouch(0).phase, Phase::Ended);
}

TEST_F(InputMapping, KeysDeflectTheJoystickHoldTheRunFingerAndArriveByName) {
    struct Case {
        int32_t key;
        bool down;
        Vec2 joystick;
    };
    const float d = 0.70710678f;  // a diagonal stays on the unit circle
    const Case cases[] = {{SDLK_w, true, {0, 1}},      {SDLK_d, true, {d, d}},    {SDLK_w, false, {1, 0}},
                          {SDLK_LEFT, true, {0, 0}},   {SDLK_d, false, {-1, 0}},  {SDLK_DOWN, true, {-d, -d}},
                          {SDLK_LEFT, false, {0, -1}}, {SDLK_DOWN, false, {0, 0}}};
    for (const Case& c : cases) {
        PushKey(c.key, c.down);
        Frame();
        EXPECT_NEAR(In().JoystickOverride().x, c.joystick.x, 1e-5f) << SDL_GetKeyName(c.key) << " " << c.down;
        EXPECT_NEAR(In().JoystickOverride().y, c.joystick.y, 1e-5f) << SDL_GetKeyName(c.key) << " " << c.down;
    }
    EXPECT_TRUE(In().GetKeyUp("Down"));

    PushKey(SDLK_LSHIFT, true);
    PushKey(SDLK_ESCAPE, true);
    Frame();
    EXPECT_TRUE(In().GetKey("Shift"));
    EXPECT_TRUE(In().GetKeyDown("Escape"));
    ASSERT_EQ(In().TouchCount(), 1);
    const Touch& run = In().GetTouch(0);
    EXPECT_EQ(run.fingerId, 10);
    // 90 % across and 15 % up a 160×90 screen: the bottom-right corner.
    EXPECT_NEAR(run.position.x, 144, 1e-3f);
    EXPECT_NEAR(run.position.y, 13.5f, 1e-3f);
    EXPECT_EQ(run.position, GetDisplay().RunAreaPoint());
    Frame();
    EXPECT_EQ(In().GetTouch(0).phase, Phase::Stationary);
    PushKey(SDLK_LSHIFT, false);
    Frame();
    EXPECT_EQ(In().GetTouch(0).phase, Phase::Ended);
    EXPECT_TRUE(In().GetKeyUp("Shift"));
}

}  // namespace
}  // namespace lk::test
