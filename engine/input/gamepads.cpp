/*
 * Opens controllers as SDL reports them and turns the front one's buttons, sticks and triggers
 * into core input events. Once Start has brought the subsystem up, Translate opens and closes pads
 * on device events, queues named buttons at once and stores stick and trigger values until Flush
 * sends those that moved. The order of pads_ decides who is heard: input from pads behind the
 * front one is dropped, and when the front one goes, the next in line takes over from a state of
 * rest.
 */
#include "engine/input/gamepads.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace lk {

namespace {

SDL_GameController* AsController(void* p) {
    return static_cast<SDL_GameController*>(p);
}

// A null result makes Translate drop the button.
const char* ButtonName(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "PadA";
        case SDL_CONTROLLER_BUTTON_B:
            return "PadB";
        case SDL_CONTROLLER_BUTTON_X:
            return "PadX";
        case SDL_CONTROLLER_BUTTON_Y:
            return "PadY";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "PadBack";
        case SDL_CONTROLLER_BUTTON_START:
            return "PadStart";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "PadLeftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "PadRightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "PadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "PadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "PadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "PadRight";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "PadLeftStickButton";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "PadRightStickButton";
        default:
            return nullptr;  // the guide button belongs to the system
    }
}

// SDL's axes run −32768..32767 with y growing downwards; ours run −1..1 with up positive.
float AxisValue(int16_t value) {
    // Dividing by 32767 makes the positive end exactly 1; −32768 would then give slightly less
    // than −1, hence the clamp.
    return std::max(float(value) / 32767.0f, -1.0f);
}

}  // namespace

Gamepads::~Gamepads() {
    // The controllers have to be closed while their subsystem is still running.
    for (Pad& pad : pads_)
        SDL_GameControllerClose(AsController(pad.controller));
    if (started_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Start() {
    // SDL counts the inits of a subsystem, and the destructor quits just once, so a second call
    // must not init again.
    if (started_)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("No gamepads: ") + SDL_GetError());
        return false;
    }
    started_ = true;  // SDL now reports every controller already plugged in as just added
    return true;
}

bool Gamepads::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, while the other events here carry an
            // instance id; Open therefore looks the id up itself.
            Open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name = ButtonName(e.cbutton.button); name && IsActive(e.cbutton.which))
                input_.Queue(
                    {e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp,
                     0, Vec2(0), name});
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (IsActive(e.caxis.which))
                Axis(e.caxis.axis, e.caxis.value);
            return true;
        default:
            return false;
    }
}

void Gamepads::Axis(int axis, int16_t value) {
    const float v = AxisValue(value);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            sticks_[0].x = v, sticksMoved_[0] = true;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // A stick pushed fully up reads −32768, so v is −1 and y becomes 1.
            sticks_[0].y = -v, sticksMoved_[0] = true;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            sticks_[1].x = v, sticksMoved_[1] = true;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            sticks_[1].y = -v, sticksMoved_[1] = true;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // A trigger runs 0..1, so a reading below zero counts as released.
            triggers_[0] = std::max(v, 0.0f), triggersMoved_[0] = true;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            triggers_[1] = std::max(v, 0.0f), triggersMoved_[1] = true;
            break;
        default:
            break;
    }
}

void Gamepads::Flush() {
    for (int i = 0; i < 2; ++i) {
        // Index 0 is left and 1 is right. The event carries both axes even if one moved, as
        // sticks_ keeps the other's last value.
        if (sticksMoved_[i])
            input_.Queue({InputEvent::Kind::PadStick, i, sticks_[i], {}});
        if (triggersMoved_[i])
            input_.Queue({InputEvent::Kind::PadTrigger, i, {triggers_[i], 0}, {}});
        sticksMoved_[i] = triggersMoved_[i] = false;
    }
}

void Gamepads::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("A gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    const int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; })) {
        // SDL counts opens of the same controller, so this gives back only the extra one and the
        // listed pad stays open.
        SDL_GameControllerClose(controller);  // SDL reports some pads twice at start
        return;
    }
    // SDL may return null here, which must not reach the std::string.
    const char* name = SDL_GameControllerName(controller);
    pads_.push_back({controller, instance, name ? name : "unnamed"});
    Log::Info("Gamepad connected: " + pads_.back().name);
    if (pads_.size() == 1)
        input_.Queue({InputEvent::Kind::PadConnect, 0, Vec2(0), {}});
}

void Gamepads::Close(int32_t instance) {
    auto pad = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; });
    if (pad == pads_.end())
        return;
    // Read before the erase, which invalidates the iterator and moves the next pad to the front.
    const bool wasActive = pad == pads_.begin();
    Log::Info("Gamepad disconnected: " + pad->name);
    SDL_GameControllerClose(AsController(pad->controller));
    pads_.erase(pad);
    if (!wasActive)
        return;
    // Otherwise the next pad's first move on one axis would be sent with the old pad's value on
    // the other.
    sticks_[0] = sticks_[1] = Vec2(0);
    triggers_[0] = triggers_[1] = 0;
    // Queued ahead of the connect below, so the old pad's hold ends before the next pad begins.
    input_.Queue({InputEvent::Kind::PadDisconnect, 0, Vec2(0), {}});
    if (!pads_.empty()) {
        Log::Info("Gamepad in use: " + pads_.front().name);
        input_.Queue({InputEvent::Kind::PadConnect, 0, Vec2(0), {}});
    }
}

}  // namespace lk
