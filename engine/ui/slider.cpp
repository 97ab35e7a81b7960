/*
 * Keeps a number inside a range and shows it by moving the anchors of a fill and a handle. A press
 * or drag becomes a fraction of the area they travel in, which passes through SetNormalizedValue,
 * SetValue and Set, where it is clamped and listeners are told. Set moves no rectangle: OnLayout
 * reads the value back through NormalizedValue and places both parts, so pointer, message and code
 * changes all show the same way.
 */
#include <algorithm>
#include <cmath>

#include "engine/ui/selectable.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(Slider)

namespace {

bool IsVertical(SliderDirection d) {
    return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}
bool IsReversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

// Sets the anchors of `rect` along the slider's axis, and stretches it across the other.
void SetSpan(RectTransform& rect, int axis, float from, float to) {
    rect.anchorMin[axis] = from;
    rect.anchorMax[axis] = to;
    rect.anchorMin[1 - axis] = 0;
    rect.anchorMax[1 - axis] = 1;
}

}  // namespace

void Slider::Reflect(FieldVisitor& v) {
    ReflectSelectable(v);
    v.Editor("fillRect", fillRect);
    v.Editor("handleRect", handleRect);
    v.Editor("direction", Choice(direction, kSliderDirectionNames));
    v.Editor("minValue", minValue);
    v.Editor("maxValue", maxValue);
    v.Editor("wholeNumbers", wholeNumbers);
    v.Editor("value", value);
    onValueChanged.calls.Reflect(v, "onValueChangedTargets", "onValueChangedMethods", "onValueChangedArgs");
}

void Slider::Awake() {
    Selectable::Awake();
    // Assigned directly instead of through Set, so pulling a stored value into range raises no
    // event.
    value = Clamped(value);
    onValueChanged.calls.Prepare(*this, "onValueChanged");
}

bool Slider::ReceiveMessage(std::string_view method, const MessageArg& arg) {
    return Dispatch(method, arg,
                    {{"SetValue",
                      [this](const MessageArg& a) {
                          float v = value;
                          if (ArgToFloat(a, v))
                              SetValue(v);
                      }}}) ||
           Selectable::ReceiveMessage(method, arg);
}

float Slider::Clamped(float v) const {
    // std::clamp needs its lower bound first, so a range given backwards (minValue 10, maxValue 0)
    // is put in order here.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamped(v);
    // Compared after clamping and rounding: with whole numbers and a value of 3, dragging to 3.2
    // gives 3 again and raises nothing.
    if (v == value)
        return;
    value = v;
    if (notify)
        onValueChanged.Raise(value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero below.
    if (minValue == maxValue)
        return 0;
    // A backwards range works too, as both signs cancel: from 10 to 0, the value 8 gives -2 / -10
    // = 0.2.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnLayout(const ui::ElementState& state) {
    Selectable::OnLayout(state);
    const int axis = IsVertical(direction) ? 1 : 0;
    const bool reversed = IsReversed(direction);
    const float t = NormalizedValue();
    // The fill runs from the slider's starting end to the value, while the handle's two anchors
    // meet at it. With t = 0.25 reversed, the fill covers 0.75 to 1 and the handle sits at 0.75.
    if (RectTransform* fill = fillRect.Get())
        SetSpan(*fill, axis, reversed ? 1 - t : 0, reversed ? 1 : t);
    if (RectTransform* handle = handleRect.Get())
        SetSpan(*handle, axis, reversed ? 1 - t : t, reversed ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable())
        FollowFinger(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable())
        FollowFinger(e.position);
}

void Slider::FollowFinger(Vec2 screenPoint) {
    // The finger moves over the area the handle (or the fill) travels in: its parent's rectangle.
    const RectTransform* moving = handleRect ? handleRect.Get() : fillRect.Get();
    const SceneObject* parent = moving ? moving->Object().Parent() : nullptr;
    const RectTransform* area =
        parent ? parent->GetComponent<RectTransform>() : GetComponent<RectTransform>();
    if (!area)
        return;
    const ScreenRect& r = area->WorldRect();
    const int axis = IsVertical(direction) ? 1 : 0;
    const float length = axis ? r.height : r.width;
    // A collapsed area has no position to read, and the length is a divisor below.
    if (length <= 0)
        return;
    // Clamping lets a drag go on past the ends. With the area at x = 100 and 200 wide, a pointer
    // at 150 gives 0.25, or 0.75 once reversed.
    float t = std::clamp(((axis ? screenPoint.y - r.y : screenPoint.x - r.x)) / length, 0.0f, 1.0f);
    if (IsReversed(direction))
        t = 1 - t;
    SetNormalizedValue(t);
}

}  // namespace lk
