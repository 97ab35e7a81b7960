/*
 * Flies an object, such as a camera, by drag, look rate and joystick. Each Update gathers yaw and
 * pitch in degrees, sets the rotation from them, then moves along the new heading. Start must run
 * first to take over the object's existing angles.
 */
#include <algorithm>

#include "engine/render.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(FreeLook)

void FreeLook::Reflect(FieldVisitor& v) {
    v.Editor("moveSpeed", moveSpeed);
    v.Editor("runSpeed", runSpeed);
    v.Editor("lookSensitivity", lookSensitivity);
    v.Editor("maxPitch", maxPitch);
}

void FreeLook::Start() {
    Vec3 e = Object().EulerAngles();
    yaw_ = e.y;
    // Brings the angle into -180 to 180, so 350 becomes -10; otherwise the clamp in Update would
    // throw it to maxPitch.
    pitch_ = e.x > 180 ? e.x - 360 : e.x;
}

void FreeLook::Update() {
    World& world = GetWorld();
    const Input& input = world.GetInput();
    const Screen& screen = world.GetScreen();
    const float dt = world.GetTime().deltaTime;
    bool run = input.GetAction(Action::Sprint);
    for (const Touch& t : input.Touches()) {
        if (t.phase == TouchPhase::Moved) {
            // Dragging right turns right; dragging up (screen y grows upwards) looks up.
            yaw_ += t.deltaPosition.x * lookSensitivity;
            pitch_ = std::clamp(pitch_ - t.deltaPosition.y * lookSensitivity, -maxPitch, maxPitch);
        }
        bool inRunArea =
            t.position.x > 0.75f * float(screen.width) && t.position.y < 0.35f * float(screen.height);
        if (t.phase == TouchPhase::Stationary && inRunArea)
            run = true;
    }
    // A look rate is per second and needs dt; a drag is already a distance for this frame.
    yaw_ += input.LookRate().x * dt;
    pitch_ = std::clamp(pitch_ - input.LookRate().y * dt, -maxPitch, maxPitch);
    Object().SetRotation(QuatFromEuler({pitch_, yaw_, 0}));
    Vec2 stick = input.JoystickOverride();
    // Only shortens: a half-pushed stick still moves at half speed.
    if (glm::length(stick) > 1)
        stick = glm::normalize(stick);
    // Leaves out pitch, so looking up or down neither lifts the object nor slows it.
    Quat heading = QuatFromEuler({0, yaw_, 0});
    Vec3 step =
        (heading * kForward * stick.y + heading * kRight * stick.x) * (run ? runSpeed : moveSpeed) * dt;
    Object().SetPosition(Object().Position() + step);
}

}  // namespace lk
