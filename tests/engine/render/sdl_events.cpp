/*
 * Each helper fills a zeroed SDL_Event on the stack and queues it; SDL_PushEvent copies the event,
 * so the local may go out of scope at once.
 */
#include "tests/engine/render/sdl_events.h"

#include <SDL.h>

namespace lk::test {

void PushMouseButton(int x, int y, bool down, bool synthetic) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = synthetic ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void PushMouseMotion(int x, int y, bool synthetic) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // The relative motion and held-button state stay zero, even between a button's down and up.
    e.motion.which = synthetic ? SDL_TOUCH_MOUSEID : 0;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void PushFinger(FingerAction action, int64_t finger, float x, float y) {
    SDL_Event e{};
    e.type = action == FingerAction::Down ? SDL_FINGERDOWN
             : action == FingerAction::Up ? SDL_FINGERUP
                                          : SDL_FINGERMOTION;
    // All fingers share one touch device, so only fingerId tells them apart.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void PushKey(int32_t keycode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // Only the key code is set: scancode and modifiers read as zero.
    e.key.keysym.sym = keycode;
    SDL_PushEvent(&e);
}

void PushFocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

}  // namespace lk::test
