#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/input.h"

union SDL_Event;

namespace lk::render {

/// Turns SDL's window events into the core's input events, in screen pixels with the origin at
/// the bottom-left. The left mouse button is finger 0, touch fingers get 1 to 9 (the lowest
/// free), and Shift holds finger 10 still at the run-area point. W A S D and the arrows set the
/// joystick deflection; every key also arrives by name. Mouse events SDL makes up from touches
/// are dropped, so a tap counts once. Moves of one finger within a batch are merged into one,
/// so a steady frame queues a bounded number of events.
class EventTranslator {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kRunFinger = 10;
    /// Where Shift holds its finger, as a share of the screen: the bottom-right corner.
    static constexpr float kRunAreaX = 0.9f, kRunAreaY = 0.15f;

    explicit EventTranslator(Input& input) : input_(input) {}
    /// The window's size in SDL's mouse units, and the screen (touch space) in pixels.
    void SetSizes(int windowWidth, int windowHeight, int screenWidth, int screenHeight);
    /// Returns false when the event asks to close the window.
    bool Translate(const SDL_Event& event);
    /// Queues the merged moves; call after each batch of events.
    void Flush();
    Vec2 RunAreaPoint() const { return {kRunAreaX * screenWidth_, kRunAreaY * screenHeight_}; }

private:
    void Pointer(InputEvent::Kind kind, int finger, Vec2 position);
    void Key(bool down, int32_t keycode);
    void Joystick();
    void CancelAll();
    int TouchFinger(int64_t sdlFinger, bool claim);
    Vec2 FromWindow(int x, int y) const;

    Input& input_;
    float windowWidth_ = 1, windowHeight_ = 1, screenWidth_ = 1, screenHeight_ = 1;
    struct Finger {
        bool down = false;
        bool movePending = false;
        Vec2 position{0};
        int64_t sdlId = 0;  // touch fingers only
    };
    std::array<Finger, kRunFinger + 1> fingers_{};
    bool up_ = false, down_ = false, left_ = false, right_ = false;
    std::string keyName_;
};

}  // namespace lk::render
