/*
 * Takes one SDL event at a time and queues core input events, holding back a finger's moves until
 * something forces them out. Mouse and touch positions pass through one table of finger slots: a
 * move only overwrites its slot's position, and the next lift or Flush queues it. Named buttons
 * and keys go straight to the queue, and event kinds not handled here go on to the gamepads.
 * SetSizes has to run before positions mean anything, since the sizes start at 1.
 */
#include "engine/input/event_translator.h"

#include <SDL.h>

namespace lk {

void EventTranslator::SetSizes(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    // The floor of 1 keeps FromWindow from dividing by zero when a size of 0 comes in.
    windowWidth_ = float(std::max(windowWidth, 1));
    windowHeight_ = float(std::max(windowHeight, 1));
    screenWidth_ = float(std::max(screenWidth, 1));
    screenHeight_ = float(std::max(screenHeight, 1));
}

// In an 800 by 600 window on a 1600 by 1200 screen, (200, 150) becomes (0.25 * 1600, 0.75 * 1200)
// = (400, 900).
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
            if (e.button.which != SDL_TOUCH_MOUSEID)
                MouseButton(e.type == SDL_MOUSEBUTTONDOWN, e.button.button, e.button.x, e.button.y);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Pointer(InputEvent::Kind::Move, Input::kMouseFinger, FromWindow(e.motion.x, e.motion.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a press may claim a slot; a motion or a lift has to find the slot its press
            // took.
            int finger = TouchFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (finger < 0)
                return true;  // an eleventh finger, or one we never saw go down
            // SDL gives touch positions as fractions of the window, so they scale by the screen
            // size directly, without FromWindow.
            Vec2 p{e.tfinger.x * screenWidth_, (1 - e.tfinger.y) * screenHeight_};
            InputEvent::Kind kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::Down
                                    : e.type == SDL_FINGERUP ? InputEvent::Kind::Up
                                                             : InputEvent::Kind::Move;
            Pointer(kind, finger, p);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats the key-down of a held key; only the first one counts as a press.
            if (!e.key.repeat)
                Key(e.type == SDL_KEYDOWN, e.key.keysym.sym);
            return true;
        default:
            gamepads_.Translate(e);
            return true;
    }
}

void EventTranslator::MouseButton(bool down, uint8_t button, int x, int y) {
    const char* name = nullptr;
    switch (button) {
        case SDL_BUTTON_LEFT:
            Pointer(down ? InputEvent::Kind::Down : InputEvent::Kind::Up, Input::kMouseFinger,
                    FromWindow(x, y));
            return;
        case SDL_BUTTON_RIGHT:
            name = "MouseRight";
            break;
        case SDL_BUTTON_MIDDLE:
            name = "MouseMiddle";
            break;
        case SDL_BUTTON_X1:
            name = "MouseX1";
            break;
        case SDL_BUTTON_X2:
            name = "MouseX2";
            break;
        default:
            return;
    }
    input_.Queue({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, Vec2(0), name});
}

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
    // This also swallows the lift that arrives after CancelAll has already ended the finger.
    if (kind != InputEvent::Kind::Down && !f.down)
        return;
    // The held-back move goes out first to keep the order of events: moves to (10, 5) and (20, 5),
    // then a lift at (21, 5), queue Move (20, 5) and Up (21, 5).
    if (f.movePending)
        input_.Queue({InputEvent::Kind::Move, finger, f.position, {}});
    f.movePending = false;
    f.down = kind == InputEvent::Kind::Down;
    f.position = position;
    input_.Queue({kind, finger, position, {}});
}

int EventTranslator::TouchFinger(int64_t sdlFinger, bool claim) {
    // Only slots that are down may match, because sdlId keeps its old value after a lift.
    for (int i = 1; i < Input::kRunFinger; ++i)
        if (fingers_[size_t(i)].down && fingers_[size_t(i)].sdlId == sdlFinger)
            return i;
    if (!claim)
        return -1;
    for (int i = 1; i < Input::kRunFinger; ++i)
        if (!fingers_[size_t(i)].down) {
            // The slot is not marked down here; Pointer does that when the press reaches it, so a
            // claim has to be followed by a Down.
            fingers_[size_t(i)].sdlId = sdlFinger;
            return i;
        }
    return -1;
}

void EventTranslator::Key(bool down, int32_t keycode) {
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
            // SDL returns an empty name for a key it cannot name, and the check below drops that
            // key.
            keyName_ = SDL_GetKeyName(keycode);
            break;
    }
    if (keyName_.empty())
        return;
    input_.Queue({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, Vec2(0), keyName_});
}

// A window that loses focus never sees the lifts of its fingers: end them as cancelled.
void EventTranslator::CancelAll() {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        Finger& f = fingers_[i];
        if (!f.down)
            continue;
        // The position already includes a move not yet queued, so that move needs no event of its
        // own.
        input_.Queue({InputEvent::Kind::Cancel, int(i), f.position, {}});
        f.down = f.movePending = false;
    }
}

// Moves come out in slot order, whatever order the fingers moved in.
void EventTranslator::Flush() {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        Finger& f = fingers_[i];
        if (!f.movePending)
            continue;
        input_.Queue({InputEvent::Kind::Move, int(i), f.position, {}});
        f.movePending = false;
    }
    gamepads_.Flush();
}

}  // namespace lk
