/*
 * Turns one finger's position relative to a background rectangle into a deflection and moves a
 * handle to show it. Pointer events update the raw finger input; Direction combines that with the
 * input's override and applies the axis limit, dead zone and length limit whenever it is asked.
 * OnLayout stores the result and places the handle.
 */
#include "engine/ui/joystick.h"

#include "engine/core/world.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(Joystick)

void Joystick::Reflect(FieldVisitor& v) {
    v.Editor("background", background);
    v.Editor("handle", handle);
    v.Editor("handleRange", handleRange);
    v.Editor("deadZone", deadZone);
    v.Editor("axisOptions", Choice(axisOptions, kAxisOptionNames));
    v.State("horizontal", horizontal_);
    v.State("vertical", vertical_);
}

bool Joystick::ReceiveMessage(std::string_view method, const MessageArg& arg) {
    return Dispatch(method, arg, {{"ResetToCentre", [this](const MessageArg&) { ResetToCentre(); }}});
}

RectTransform* Joystick::Background() const {
    return background ? background.Get() : GetComponent<RectTransform>();
}

Vec2 Joystick::Direction() const {
    Vec2 v = fingerInput_ + GetWorld().GetInput().JoystickOverride();
    if (axisOptions == AxisOptions::Horizontal)
        v.y = 0;
    if (axisOptions == AxisOptions::Vertical)
        v.x = 0;
    const float length = glm::length(v);
    // Lengths past the dead zone are not rescaled: with deadZone 0.2, an input of length 0.3 stays
    // 0.3. An input of (1.5, 2) has length 2.5 and becomes (0.6, 0.8).
    if (length <= deadZone || length == 0)
        return Vec2(0);
    return length > 1 ? v / length : v;
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (finger_ != -1)
        return;  // one finger drives the stick
    finger_ = e.fingerId;
    FollowFinger(e.position);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (e.fingerId == finger_)
        FollowFinger(e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (e.fingerId != finger_)
        return;
    finger_ = -1;
    fingerInput_ = Vec2(0);
}

void Joystick::FollowFinger(Vec2 screenPoint) {
    const RectTransform* bg = Background();
    if (!bg)
        return;
    const ScreenRect& r = bg->WorldRect();
    const Vec2 radius(r.width * 0.5f, r.height * 0.5f);
    if (radius.x <= 0 || radius.y <= 0)
        return;
    // Not clamped here, as Direction does that. For a 200 by 200 background at (100, 100), a
    // finger at (250, 200) gives (0.5, 0).
    fingerInput_ = (screenPoint - Vec2(r.x, r.y) - radius) / radius;
}

void Joystick::ResetToCentre() {
    // Forgetting the finger makes its further drags count for nothing until a new press.
    finger_ = -1;
    fingerInput_ = Vec2(0);
    horizontal_ = vertical_ = 0;
    if (RectTransform* h = handle.Get())
        h->anchoredPosition = Vec2(0);
}

void Joystick::OnLayout(const ui::ElementState&) {
    const Vec2 d = Direction();
    horizontal_ = d.x;
    vertical_ = d.y;
    const RectTransform* bg = Background();
    if (RectTransform* h = handle.Get(); h && bg)
        h->anchoredPosition = d * bg->Size() * 0.5f * handleRange;
}

}  // namespace lk
