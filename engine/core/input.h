#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/action_map.h"
#include "engine/core/math.h"

namespace lk {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// One finger as the frame sees it. Positions are screen pixels, origin at the bottom-left.
struct Touch {
    int fingerId = 0;
    Vec2 position{0};
    Vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

/// The screen in pixels: its size, the safe area (bottom-left origin) and the display density.
struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 160;
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    } safeArea{0, 0, 1280, 720};
    void SetSize(int w, int h) {
        width = w;
        height = h;
        safeArea = {0, 0, float(w), float(h)};
    }
};

/// A raw pointer, key or gamepad event, as the window, an input script or a test delivers it.
/// Mouse and gamepad buttons arrive as keys by their control names ("MouseRight", "PadA").
struct InputEvent {
    enum class Kind {
        Down,
        Move,
        Up,
        Cancel,
        KeyDown,
        KeyUp,
        Joystick,
        PadStick,
        PadTrigger,
        PadConnect,
        PadDisconnect
    };
    Kind kind = Kind::Down;
    int finger = 0;    // Down/Move/Up/Cancel: the finger; PadStick/PadTrigger: 0 left, 1 right
    Vec2 position{0};  // Down/Move/Up: pixels, bottom-left origin; Joystick, PadStick: deflection
                       // (up positive); PadTrigger: x is the pull, 0..1
    std::string key;   // KeyDown/KeyUp: a control name such as "W", "Shift", "Escape", "PadA"
};

/// Touches, keys and the gamepad of the current frame, and the actions they make. Events queued
/// during a frame are applied when the next frame samples input (phase a): a finger that goes
/// down gets Began, one that moves Moved, one that neither moves nor lifts Stationary, one that
/// lifts Ended (and is gone the frame after). A down and an up of one finger queued for the same
/// frame are played over two frames, so no tap is lost.
/// Then the action map (`Bindings()`) turns the controls held into what the game reads: walking
/// adds to the joystick override, looking sets `LookRate()`, sprinting holds finger 10 at the run
/// point, tapping holds finger 11 at the tap point (the screen's centre unless the interface set
/// one), and every action can be asked for by itself. No allocation in a steady frame.
class Input {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kRunFinger = 10;
    static constexpr int kTapFinger = 11;
    /// Where sprinting holds its finger, as a share of the screen: the bottom-right corner.
    static constexpr float kRunAreaX = 0.9f, kRunAreaY = 0.15f;
    /// A trigger pulled past this is pressed; let back under kTriggerRelease it is released.
    static constexpr float kTriggerPress = 0.5f, kTriggerRelease = 0.4f;

    Input();
    void Queue(const InputEvent& event);
    void Sample();  // called by the world at the start of each frame
    /// The screen the run and tap points are worked out on (the world's; none: no such fingers).
    void SetScreen(const Screen* screen) { screen_ = screen; }

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)]; }
    std::span<const Touch> Touches() const { return touches_; }

    bool GetKey(std::string_view key) const;      // held this frame
    bool GetKeyDown(std::string_view key) const;  // went down this frame
    bool GetKeyUp(std::string_view key) const;    // went up this frame
    bool AnyKeyDown() const;                      // some key went down this frame

    /// A deflection of the on-screen joystick: what a script or a test set, plus the walk
    /// action's keys and stick; the joystick control adds it to what its finger does.
    Vec2 JoystickOverride() const { return joystickOverride_; }
    void SetJoystickOverride(Vec2 v) { scriptedJoystick_ = joystickOverride_ = v; }

    /// Degrees a second the look action turns the view: right and up positive.
    Vec2 LookRate() const { return lookRate_; }
    bool GetAction(Action action) const { return actions_[size_t(action)].held; }
    bool GetActionDown(Action action) const { return actions_[size_t(action)].down; }
    bool GetActionUp(Action action) const { return actions_[size_t(action)].up; }

    /// A stick after the dead zone: 0 left, 1 right.
    Vec2 PadStick(int stick) const;
    bool PadConnected() const { return padConnected_; }

    /// Where the tap action puts its finger (screen pixels); ClearTapPoint goes back to the centre.
    void SetTapPoint(Vec2 point) { tapPoint_ = point, hasTapPoint_ = true; }
    void ClearTapPoint() { hasTapPoint_ = false; }

    ActionMap& Bindings() { return bindings_; }
    const ActionMap& Bindings() const { return bindings_; }

private:
    struct Key {
        std::string name;
        bool held = false, down = false, up = false;
    };
    struct ActionState {
        bool held = false, down = false, up = false;
    };
    Key& FindKey(std::string_view name);
    const Key* FindKeyConst(std::string_view name) const;
    void Apply(const InputEvent& e);
    void ApplyTrigger(int trigger, float pull);
    void ReleasePad();
    void ApplyActions();
    Vec2 Stick(Action stick, Action up, Action down, Action left, Action right) const;
    void HoldFinger(Action action, int finger, Vec2 point);

    std::vector<Touch> touches_;
    std::vector<InputEvent> queued_, deferred_;
    std::vector<Key> keys_;
    Vec2 scriptedJoystick_{0}, joystickOverride_{0}, lookRate_{0};
    std::array<Vec2, 2> padSticks_{};
    std::array<float, 2> padTriggers_{};
    bool padConnected_ = false;
    std::array<ActionState, kActionCount> actions_{};
    ActionMap bindings_;
    const Screen* screen_ = nullptr;
    Vec2 tapPoint_{0};
    bool hasTapPoint_ = false;
};

/// An input script (--input): one event per line, "FRAME down|move|up FINGER X Y",
/// "FRAME tap X Y", "FRAME joystick H V", "FRAME key down|up NAME", and the gamepad's
/// "FRAME pad button down|up NAME" (NAME without "Pad": A, Start, LeftShoulder...),
/// "FRAME pad stick left|right H V", "FRAME pad trigger left|right PULL",
/// "FRAME pad connect", "FRAME pad disconnect"; '#' starts a comment. docs/input.md has them all.
struct InputScript {
    struct Entry {
        int64_t frame;
        InputEvent event;
    };
    std::vector<Entry> entries;  // in frame order
    /// Parses a script; on a bad line returns false with "PATH:LINE: message" in `error`.
    static bool Parse(std::string_view text, std::string_view path, InputScript& out, std::string& error);
    static bool Load(const std::string& path, InputScript& out, std::string& error);
};

}  // namespace lk
