#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

/// A raw pointer or key event, as the window, an input script or a test delivers it.
struct InputEvent {
    enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, Joystick };
    Kind kind = Kind::Down;
    int finger = 0;
    Vec2 position{0};  // Down/Move/Up: pixels, bottom-left origin; Joystick: deflection
    std::string key;   // KeyDown/KeyUp: a key name such as "W", "Shift", "Escape"
};

/// Touches and keys of the current frame. Events queued during a frame are applied when the next
/// frame samples input (phase a): a finger that goes down gets Began, one that moves Moved, one
/// that neither moves nor lifts Stationary, one that lifts Ended (and is gone the frame after).
/// A down and an up of one finger queued for the same frame are played over two frames, so no
/// tap is lost. No allocation in a steady frame.
class Input {
public:
    Input();
    void Queue(const InputEvent& event);
    void Sample();  // called by the world at the start of each frame

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)]; }
    std::span<const Touch> Touches() const { return touches_; }

    bool GetKey(std::string_view key) const;      // held this frame
    bool GetKeyDown(std::string_view key) const;  // went down this frame
    bool GetKeyUp(std::string_view key) const;    // went up this frame
    bool AnyKeyDown() const;                      // some key went down this frame

    /// A deflection of the on-screen joystick set by a script, a test or the keyboard;
    /// the joystick control adds it to what its finger does.
    Vec2 JoystickOverride() const { return joystickOverride_; }
    void SetJoystickOverride(Vec2 v) { joystickOverride_ = v; }

private:
    struct Key {
        std::string name;
        bool held = false, down = false, up = false;
    };
    Key& FindKey(std::string_view name);
    const Key* FindKeyConst(std::string_view name) const;
    void Apply(const InputEvent& e);

    std::vector<Touch> touches_;
    std::vector<InputEvent> queued_, deferred_;
    std::vector<Key> keys_;
    Vec2 joystickOverride_{0};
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

/// An input script (--input): one event per line, "FRAME down|move|up FINGER X Y",
/// "FRAME tap X Y", "FRAME joystick H V", "FRAME key down|up NAME"; '#' starts a comment.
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
