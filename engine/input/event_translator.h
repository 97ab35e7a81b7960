#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/input.h"
#include "engine/input/gamepads.h"

union SDL_Event;

namespace lk {

/// Turns SDL's window events into the core's input events, in screen pixels with the origin at
/// the bottom-left. The left mouse button is finger 0, touch fingers get 1 to 9 (the lowest
/// free); the other mouse buttons and every key arrive by name ("MouseRight", "W", "Shift"), and
/// the game controllers through `Gamepads` once `StartGamepads` was called. What the keys and
/// buttons do is the core's action map. Mouse events SDL makes up from touches are dropped, so a
/// tap counts once. Moves of one finger within a batch are merged into one, so a steady frame
/// queues a bounded number of events. Owned by the display; frame thread only.
class EventTranslator {
public:
    explicit EventTranslator(Input& input) : input_(input), gamepads_(input) {}
    /// The window's size in SDL's mouse units, and the screen (touch space) in pixels.
    void SetSizes(int windowWidth, int windowHeight, int screenWidth, int screenHeight);
    /// Reads game controllers from now on (a window's runs; headless runs take the script's).
    bool StartGamepads() { return gamepads_.Start(); }
    /// Returns false when the event asks to close the window.
    bool Translate(const SDL_Event& event);
    /// Queues the merged moves; call after each batch of events.
    void Flush();

private:
    void Pointer(InputEvent::Kind kind, int finger, Vec2 position);
    void MouseButton(bool down, uint8_t button, int x, int y);
    void Key(bool down, int32_t keycode);
    void CancelAll();
    int TouchFinger(int64_t sdlFinger, bool claim);
    Vec2 FromWindow(int x, int y) const;

    Input& input_;
    Gamepads gamepads_;
    float windowWidth_ = 1, windowHeight_ = 1, screenWidth_ = 1, screenHeight_ = 1;
    struct Finger {
        bool down = false;
        bool movePending = false;
        Vec2 position{0};
        int64_t sdlId = 0;  // touch fingers only
    };
    std::array<Finger, Input::kRunFinger> fingers_{};  // the mouse and the touch fingers
    std::string keyName_;
};

}  // namespace lk
