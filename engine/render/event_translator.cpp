/*
 * Turns SDL events into the core's input queue. Translate sorts each event by type and passes it
 * to Pointer or Key, which keep the held state and queue the changes. Moves are the exception:
 * Pointer only stores the latest position, and it goes out with the finger's lift or at Flush, so
 * Flush must follow each batch. SetSizes must be kept current, since positions are converted when
 * the event arrives and not when it is queued.
 */
#include "engine/render/event_translator.h"

#include <SDL.h>

namespace lk::render {

// Sizes are held to at least 1, so a window reported with no area cannot cause a division by zero
// in FromWindow.
void EventTranslator::SetSizes(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    windowWidth_ = float(std::max(windowWidth, 1));
    windowHeight_ = float(std::max(windowHeight, 1));
    screenWidth_ = float(std::max(screenWidth, 1));
    screenHeight_ = float(std::max(screenHeight, 1));
}

// With an 800 by 600 window and a 1600 by 1200 screen, the mouse at (200, 150) becomes (400, 900):
// a quarter across, and three quarters up.
Vec2 EventTranslator::FromWindow(int x, int y) const {
    // SDL counts from the top-left in window units; touches count from the bottom-left in screen pixels.
    return {float(x) / windowWidth_ * screenWidth_, (1 - float(y) / windowHeight_) * screenHeight_};
}

bool EventTranslator::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                return false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                CancelAll();
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            Pointer(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::Down : InputEvent::Kind::Up,
                    kMouseFinger, FromWindow(e.button.x, e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Pointer(InputEvent::Kind::Move, kMouseFinger, FromWindow(e.motion.x, e.motion.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down may claim a slot; a motion or lift must match one already
            // held.
            int finger = TouchFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (finger < 0)
                return true;  // an eleventh finger, or one we never saw go down
            // SDL gives touch positions as shares of the window from 0 to 1, so they need the flip
            // and the screen size but no division by the window size.
            Vec2 p{e.tfinger.x * screenWidth_, (1 - e.tfinger.y) * screenHeight_};
            InputEvent::Kind kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::Down
                                    : e.type == SDL_FINGERUP ? InputEvent::Kind::Up
                                                             : InputEvent::Kind::Move;
            Pointer(kind, finger, p);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The system repeats a held key; passing the repeats on would queue more KeyDown
            // events with no lift between them.
            if (!e.key.repeat)
                Key(e.type == SDL_KEYDOWN, e.key.keysym.sym);
            return true;
        default:
            return true;
    }
}

// Drops a Down for a finger already held and a Move or Up for one that is not, so the queue never
// holds two Downs of one finger without an Up or Cancel between them.
void EventTranslator::Pointer(InputEvent::Kind kind, int finger, Vec2 position) {
    Finger& f = fingers_[size_t(finger)];
    if (kind == InputEvent::Kind::Move) {
        // A mouse that moves with the button up is no finger at all.
        if (!f.down)
            return;
        f.movePending = true;
        f.position = position;
        return;
    }
    if (kind == InputEvent::Kind::Down && f.down)
        return;
    if (kind != InputEvent::Kind::Down && !f.down)
        return;
    // The stored move must go before the lift, or the drag would seem to continue after its end.
    // Moves to (10, 5) and (20, 8) followed by a lift at (21, 8) queue one Move to (20, 8), then
    // the Up.
    if (f.movePending)
        input_.Queue({InputEvent::Kind::Move, finger, f.position, {}});
    f.movePending = false;
    f.down = kind == InputEvent::Kind::Down;
    f.position = position;
    input_.Queue({kind, finger, position, {}});
}

// Searches slots 1 to 9, leaving 0 to the mouse and 10 to Shift. An sdlId counts only while its
// slot is down, because a lift leaves the old id in place.
int EventTranslator::TouchFinger(int64_t sdlFinger, bool claim) {
    for (int i = 1; i < kRunFinger; ++i)
        if (fingers_[size_t(i)].down && fingers_[size_t(i)].sdlId == sdlFinger)
            return i;
    if (!claim)
        return -1;
    for (int i = 1; i < kRunFinger; ++i)
        if (!fingers_[size_t(i)].down) {
            // The slot is not yet marked as held; Pointer does that when Translate passes it the
            // Down.
            fingers_[size_t(i)].sdlId = sdlFinger;
            return i;
        }
    return -1;
}

// Runs in two steps: movement keys and Shift first update the joystick or the run finger, then the
// key is queued by name as well, so one press of W yields both a Joystick and a KeyDown event.
void EventTranslator::Key(bool down, int32_t keycode) {
    switch (keycode) {
        case SDLK_w:
        case SDLK_UP:
            up_ = down;
            Joystick();
            break;
        case SDLK_s:
        case SDLK_DOWN:
            down_ = down;
            Joystick();
            break;
        case SDLK_a:
        case SDLK_LEFT:
            left_ = down;
            Joystick();
            break;
        case SDLK_d:
        case SDLK_RIGHT:
            right_ = down;
            Joystick();
            break;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            Pointer(down ? InputEvent::Kind::Down : InputEvent::Kind::Up, kRunFinger, RunAreaPoint());
            break;
        default:
            break;
    }
    // Both shifts (and both controls, both alts) read as one key, as a game asks for them.
    switch (keycode) {
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            keyName_ = "Shift";
            break;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            keyName_ = "Ctrl";
            break;
        case SDLK_LALT:
        case SDLK_RALT:
            keyName_ = "Alt";
            break;
        default:
            keyName_ = SDL_GetKeyName(keycode);
            break;
    }
    // SDL returns an empty name for a key it does not know, and a nameless key is not queued.
    if (keyName_.empty())
        return;
    input_.Queue({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, Vec2(0), keyName_});
}

// Opposite keys cancel out: A with D gives x = 0. W with D gives (1, 1), scaled to about (0.707,
// 0.707), which has length 1.
void EventTranslator::Joystick() {
    Vec2 v{float(right_) - float(left_), float(up_) - float(down_)};
    if (v.x != 0 && v.y != 0)
        v *= 0.70710678f;  // diagonals stay within the joystick's circle
    input_.Queue({InputEvent::Kind::Joystick, 0, v, {}});
}

// A window that loses focus never sees the lifts of its fingers: end them as cancelled.
void EventTranslator::CancelAll() {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        Finger& f = fingers_[i];
        if (!f.down)
            continue;
        // The position already includes any stored move, so that move can be dropped without
        // losing where the finger was.
        input_.Queue({InputEvent::Kind::Cancel, int(i), f.position, {}});
        f.down = f.movePending = false;
    }
    // Directions are released too, and the zero deflection is queued, so the joystick does not
    // stay pushed over while the window is in the background.
    up_ = down_ = left_ = right_ = false;
    Joystick();
}

// Sends at most one Move per finger, whatever the number of motions in the batch.
void EventTranslator::Flush() {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        Finger& f = fingers_[i];
        if (!f.movePending)
            continue;
        input_.Queue({InputEvent::Kind::Move, int(i), f.position, {}});
        f.movePending = false;
    }
}

}  // namespace lk::render
