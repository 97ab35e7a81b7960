// The action map: the game's bindings and a player's own, and what the controls held make of a
// frame's input (walking, looking, sprinting and tapping fingers, the gamepad's sticks,
// triggers and hot-plugging), and the input script's gamepad lines.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core.h"
#include "tests/support/temp_folder.h"

namespace lk {
namespace {

constexpr float kFrame = 1.0f / 60;

std::vector<std::string> Names(std::span<const std::string> controls) {
    return {controls.begin(), controls.end()};
}

TEST(ActionMapContent, TheGamesBindingsReadAndBadFilesAreFileLineErrors) {
    ActionMap game;
    std::string error;
    ASSERT_TRUE(game.LoadContent(LK_SOURCE_DIR "/content/input.yaml", error)) << error;
    EXPECT_EQ(Names(game.Controls(Action::WalkForward)), (std::vector<std::string>{"W", "Up"}));
    EXPECT_EQ(Names(game.Controls(Action::Walk)), (std::vector<std::string>{"PadLeftStick"}));
    EXPECT_TRUE(game.IsBound(Action::Pause, "Escape"));

    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"bindings:\n  walkFast: [W]\n", ":2: unknown action 'walkFast'"},
        {"bindings:\n  sprint: [Shift, PadZ]\n", ":2: unknown gamepad control 'PadZ'"},
        {"bindings:\n  sprint: [MouseWheel]\n", ":2: unknown mouse button 'MouseWheel'"},
        {"bindings:\n  walk: [W]\n", ":2: 'walk' takes a stick"},
        {"bindings:\n  sprint: [PadLeftStick]\n", ":2: 'sprint' takes buttons"},
        {"bindings:\n  tap: [MouseLeft]\n", ":2: the left mouse button is the pointer"},
        {"bindings:\n  tap: PadA\n", ":2: a binding is a list of control names"},
        {"lookSpeed: 90\nstickDeadZone: 1\n", ":2: 'stickDeadZone' lies in 0..1"},
        {"lookSpeed: fast\n", ":1: 'lookSpeed' takes a number"},
        {"speed: 3\n", ":1: unknown entry 'speed'"},
        {"bindings: [\n", ":"},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.File("input.yaml");
        std::ofstream(path) << c.text;
        ActionMap map;
        error.clear();
        EXPECT_FALSE(map.LoadContent(path, error)) << c.text;
        EXPECT_EQ(error.rfind(path + c.error, 0), 0u) << c.text << " gave: " << error;
    }
    // No file at all is no error: the map stays as it was.
    ActionMap empty;
    EXPECT_TRUE(empty.LoadContent(folder.File("missing.yaml"), error));
    EXPECT_TRUE(empty.Controls(Action::Tap).empty());
}

TEST(ActionMapPreferences, AStoredBindingReplacesTheGamesAndABadOneKeepsItWithAWarning) {
    ActionMap map;
    std::string error;
    ASSERT_TRUE(map.LoadContent(LK_SOURCE_DIR "/content/input.yaml", error)) << error;
    PreferenceStore prefs("");
    prefs.SetString("Input.sprint", "MouseRight  PadA MouseRight");  // spaces and a repeat
    prefs.SetString("Input.hint", "");                               // the player unbound it
    prefs.SetString("Input.tap", "PadA PadNope");
    prefs.SetString("Input.walk", "W");
    prefs.SetInt("Input.drop", 5);
    Log::Capture log;
    map.ApplyPreferences(prefs);
    EXPECT_EQ(Names(map.Controls(Action::Sprint)), (std::vector<std::string>{"MouseRight", "PadA"}));
    EXPECT_TRUE(map.Controls(Action::Hint).empty());
    EXPECT_EQ(Names(map.Controls(Action::Tap)), (std::vector<std::string>{"PadA", "PadRightTrigger"}));
    EXPECT_EQ(Names(map.Controls(Action::Walk)), (std::vector<std::string>{"PadLeftStick"}));
    EXPECT_EQ(Names(map.Controls(Action::Drop)), (std::vector<std::string>{"Q", "PadX"}));
    EXPECT_TRUE(log.Contains(
        "Input.tap: unknown gamepad control 'PadNope'; keeping the default 'PadA PadRightTrigger'",
        LogLevel::Warning));
    EXPECT_TRUE(log.Contains("Input.walk: 'walk' takes a stick", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("Input.drop: not a list of control names", LogLevel::Warning));
    EXPECT_EQ(ActionMap::JoinControls(map.Controls(Action::Sprint)), "MouseRight PadA");
}

// A world on the game's content, so its bindings are the game's.
class Actions : public ::testing::Test {
protected:
    World world;
    Input& In() { return world.GetInput(); }
    void Queue(InputEvent e) { In().Queue(std::move(e)); }
    void Key(bool down, const char* name) {
        Queue({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, Vec2(0), name});
    }
    void Stick(int side, Vec2 v) { Queue({InputEvent::Kind::PadStick, side, v, {}}); }
    void Trigger(int side, float pull) { Queue({InputEvent::Kind::PadTrigger, side, {pull, 0}, {}}); }
    void Frame() { world.Step(kFrame); }
    const Touch* Finger(int id) {
        for (const Touch& t : In().Touches())
            if (t.fingerId == id)
                return &t;
        return nullptr;
    }
};

// The game's dead zone is 0.2 of the throw; beyond it the rest is stretched back to 0..1:
// 0.6 is (0.6 − 0.2) / 0.8 = 0.5. A throw past the rim (0.8, 0.8) is cut to the unit circle.
TEST_F(Actions, TheLeftStickWalksPastItsDeadZoneAndAddsToTheKeys) {
    struct Case {
        Vec2 stick;
        const char* key;  // held as well, or null
        Vec2 joystick;
    };
    const float d = 0.70710678f;
    const Case cases[] = {
        {{0.1f, -0.15f}, nullptr, {0, 0}}, {{0.6f, 0}, nullptr, {0.5f, 0}}, {{0, 1}, nullptr, {0, 1}},
        {{0.8f, 0.8f}, nullptr, {d, d}},   {{0, 0}, "W", {0, 1}},           {{1, 0}, "W", {d, d}},
    };
    for (const Case& c : cases) {
        Stick(0, c.stick);
        if (c.key)
            Key(true, c.key);
        Frame();
        EXPECT_NEAR(In().JoystickOverride().x, c.joystick.x, 1e-5f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(In().JoystickOverride().y, c.joystick.y, 1e-5f) << c.stick.x << "," << c.stick.y;
        if (c.key)
            Key(false, c.key);
    }
    // A script's or a test's deflection stands alone while nothing else walks.
    Stick(0, {0, 0});
    Frame();
    In().SetJoystickOverride({1, 1});
    Frame();
    EXPECT_EQ(In().JoystickOverride(), Vec2(1, 1));
}

// 120 degrees a second at full throw; the dead zone applies as it does to walking.
TEST_F(Actions, TheRightStickLooksAtTheGamesRate) {
    Stick(1, {1, 0});
    Frame();
    EXPECT_NEAR(In().LookRate().x, 120, 1e-4f);
    Stick(1, {0, -0.6f});
    Frame();
    EXPECT_NEAR(In().LookRate().x, 0, 1e-6f);
    EXPECT_NEAR(In().LookRate().y, -60, 1e-4f);
}

// The trigger presses at 0.5 and lets go under 0.4. Sprinting holds finger 10 at 90 % across
// and 15 % up the 1280×720 screen, (1152, 108), as Shift does.
TEST_F(Actions, ATriggerSprintsWithTwoThresholdsAndHoldsTheRunFinger) {
    struct Step {
        float pull;
        bool sprinting;
    };
    const Step steps[] = {{0.45f, false}, {0.6f, true}, {0.45f, true}, {0.3f, false}};
    for (const Step& s : steps) {
        Trigger(0, s.pull);
        Frame();
        EXPECT_EQ(In().GetAction(Action::Sprint), s.sprinting) << s.pull;
        if (s.pull == 0.6f) {
            ASSERT_NE(Finger(Input::kRunFinger), nullptr);
            EXPECT_EQ(Finger(Input::kRunFinger)->phase, TouchPhase::Began);
            EXPECT_NEAR(Finger(Input::kRunFinger)->position.x, 1152, 1e-3f);
            EXPECT_NEAR(Finger(Input::kRunFinger)->position.y, 108, 1e-3f);
        }
    }
    ASSERT_NE(Finger(Input::kRunFinger), nullptr);
    EXPECT_EQ(Finger(Input::kRunFinger)->phase, TouchPhase::Ended);
}

// The tap is a finger at the screen's centre, (640, 360), or where the interface points it.
TEST_F(Actions, ATapTouchesTheCentreOrTheTapPointAndAFlickStillPresses) {
    Key(true, "PadA");
    Frame();
    ASSERT_NE(Finger(Input::kTapFinger), nullptr);
    EXPECT_EQ(Finger(Input::kTapFinger)->position, Vec2(640, 360));
    EXPECT_EQ(Finger(Input::kTapFinger)->phase, TouchPhase::Began);
    Key(false, "PadA");
    Frame();
    EXPECT_EQ(Finger(Input::kTapFinger)->phase, TouchPhase::Ended);
    Frame();
    In().SetTapPoint({100, 200});
    // Pressed and let go within one frame: the action still goes down and up once, and the
    // finger's lift waits a frame so its press is seen.
    Key(true, "PadA");
    Key(false, "PadA");
    Frame();
    EXPECT_TRUE(In().GetActionDown(Action::Tap));
    EXPECT_TRUE(In().GetActionUp(Action::Tap));
    ASSERT_NE(Finger(Input::kTapFinger), nullptr);
    EXPECT_EQ(Finger(Input::kTapFinger)->position, Vec2(100, 200));
    EXPECT_EQ(Finger(Input::kTapFinger)->phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Finger(Input::kTapFinger)->phase, TouchPhase::Ended);
    EXPECT_FALSE(In().GetActionDown(Action::Tap));
}

TEST_F(Actions, APadPulledOutLetsGoOfAllItHeld) {
    Queue({InputEvent::Kind::PadConnect, 0, Vec2(0), {}});
    Key(true, "PadStart");
    Key(true, "Q");
    Stick(0, {0, 1});
    Trigger(0, 1);
    Frame();
    ASSERT_TRUE(In().PadConnected());
    ASSERT_TRUE(In().GetAction(Action::Pause));
    Queue({InputEvent::Kind::PadDisconnect, 0, Vec2(0), {}});
    Frame();
    EXPECT_FALSE(In().PadConnected());
    EXPECT_TRUE(In().GetActionUp(Action::Pause));
    EXPECT_TRUE(In().GetActionUp(Action::Sprint));
    EXPECT_EQ(In().JoystickOverride(), Vec2(0));
    EXPECT_TRUE(In().GetAction(Action::Drop)) << "the keyboard's Q is no pad's";
}

TEST(InputScriptPad, PadLinesBecomePadEventsAndBadOnesNameTheirLine) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(
        "5 pad button down A\n6 pad stick left 0.5 -1\n7 pad trigger right 1\n8 pad connect\n9 pad button up "
        "LeftShoulder\n",
        "s.input", script, error))
        << error;
    ASSERT_EQ(script.entries.size(), 5u);
    EXPECT_EQ(script.entries[0].event.kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(script.entries[0].event.key, "PadA");
    EXPECT_EQ(script.entries[1].event.kind, InputEvent::Kind::PadStick);
    EXPECT_EQ(script.entries[1].event.finger, 0);
    EXPECT_EQ(script.entries[1].event.position, Vec2(0.5f, -1));
    EXPECT_EQ(script.entries[2].event.kind, InputEvent::Kind::PadTrigger);
    EXPECT_EQ(script.entries[2].event.finger, 1);
    EXPECT_EQ(script.entries[2].event.position.x, 1);
    EXPECT_EQ(script.entries[3].event.kind, InputEvent::Kind::PadConnect);
    EXPECT_EQ(script.entries[4].event.key, "PadLeftShoulder");

    const std::pair<const char*, const char*> bad[] = {
        {"1 pad button down Z", "s.input:1: unknown gamepad button 'Z'"},
        {"1 pad button down LeftStick", "s.input:1: unknown gamepad button 'LeftStick'"},
        {"1 pad stick middle 0 0", "s.input:1: 'pad stick' takes left|right H V"},
        {"1 pad stick left 2 0", "s.input:1: stick values must lie in -1..1"},
        {"1 pad trigger left 1.5", "s.input:1: a trigger's pull lies in 0..1"},
        {"# fine\n2 pad wiggle", "s.input:2: 'pad' takes button, stick, trigger, connect or disconnect"},
    };
    for (const auto& [text, message] : bad) {
        EXPECT_FALSE(InputScript::Parse(text, "s.input", script, error)) << text;
        EXPECT_EQ(error.rfind(message, 0), 0u) << text << " gave: " << error;
    }
}

}  // namespace
}  // namespace lk
