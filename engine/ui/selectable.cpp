/*
 * Implements the behaviour shared by pressable controls, and the button, toggle and toggle group
 * built on it. Pointer events change finger counts and the selection; LateUpdate reads the
 * resulting state each frame and fades the graphic's tint towards its colour. Clicks act only
 * while the control is interactable. A toggle joins its group while enabled, and all its changes
 * pass through Toggle::Set, which keeps the group's rule and raises the event.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/ui/interface.h"
#include "engine/ui/layout_walk.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(Button)
LK_REGISTER_BEHAVIOUR(Toggle)
LK_REGISTER_BEHAVIOUR(ToggleGroup)

namespace {

// `t` is not limited here; the caller keeps it within 0..1.
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

}  // namespace

// --- Selectable ---------------------------------------------------------------------------------

void Selectable::ReflectSelectable(FieldVisitor& v) {
    v.Editor("interactable", interactable);
    v.Editor("targetGraphic", targetGraphic);
    v.Editor("normalColor", normalColor);
    v.Editor("highlightedColor", highlightedColor);
    v.Editor("pressedColor", pressedColor);
    v.Editor("selectedColor", selectedColor);
    v.Editor("disabledColor", disabledColor);
    v.Editor("colorMultiplier", colorMultiplier);
    v.Editor("fadeDuration", fadeDuration);
}

bool Selectable::IsInteractable() const {
    if (!interactable)
        return false;
    for (const SceneObject* o = &Object(); o; o = o->Parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        // A disabled group is passed over entirely, including its ignoreParentGroups. An enabled
        // one is checked itself before that flag ends the walk.
        if (!group || !group->Enabled())
            continue;
        if (!group->interactable)
            return false;
        if (group->ignoreParentGroups)
            break;
    }
    return true;
}

bool Selectable::IsSelected() const {
    const Interface* ui = GetWorld().FindService<Interface>();
    return ui && ui->CurrentSelected() == &Object();
}

// The order of the tests is the priority: a pressed control that is also selected and highlighted
// shows the pressed colour.
Color Selectable::StateColor() const {
    if (!IsInteractable())
        return disabledColor;
    if (IsPressed())
        return pressedColor;
    if (IsSelected())
        return selectedColor;
    if (IsHighlighted())
        return highlightedColor;
    return normalColor;
}

void Selectable::Awake() {
    // A target that was already set is kept; otherwise the control tints the graphic on its own
    // object.
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
}

void Selectable::ShowTint(Color tint) {
    // Remembered even without a graphic, because the next fade starts from it.
    shownTint_ = tint;
    if (Graphic* g = targetGraphic.Get())
        g->SetTint(tint);
}

void Selectable::OnLayout(const ui::ElementState&) {
    if (tinted_)
        return;
    tinted_ = true;
    // Equal ends mean the first tint appears without a fade. LateUpdate waits for this, so it
    // never fades from the default white.
    fadeFrom_ = fadeTo_ = Scaled(StateColor(), colorMultiplier);
    ShowTint(fadeTo_);
}

void Selectable::LateUpdate() {
    if (!tinted_)
        return;
    const Color target = Scaled(StateColor(), colorMultiplier);
    // A new target starts from the tint now shown, not from the old end. Released halfway from 1
    // to 0.78, a button fades back from 0.89 without a jump.
    if (!(target == fadeTo_)) {
        fadeFrom_ = shownTint_;
        fadeTo_ = target;
        fadeTime_ = 0;
    }
    // Real time: menus fade their buttons while the game is paused.
    fadeTime_ += GetWorld().GetTime().unscaledDeltaTime;
    // A duration of 0 shows the target at once and avoids the division.
    const float t = fadeDuration > 0 ? std::min(1.0f, fadeTime_ / fadeDuration) : 1.0f;
    ShowTint(Lerp(fadeFrom_, fadeTo_, t));
}

void Selectable::OnDisable() {
    // A disabled control gets no up or exit events, so its counts would stay raised and it would
    // look pressed when enabled again.
    fingersDown_ = 0;
    fingersInside_ = 0;
}

bool Selectable::ReceiveMessage(std::string_view method, const MessageArg& arg) {
    return Dispatch(method, arg,
                    {{"SetInteractable", [this](const MessageArg& a) { ArgToBool(a, interactable); }}});
}

uint32_t Selectable::HandledPointerEvents() const {
    return kDown | kUp | kEnter | kExit;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // Counted even when not interactable, so that the matching up event balances it.
    ++fingersDown_;
    if (IsInteractable())
        GetInterface().SetSelected(&Object());
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // The up event may come after OnDisable has cleared the count, so it must not go below zero.
    fingersDown_ = std::max(0, fingersDown_ - 1);
}
void Selectable::OnPointerEnter(const PointerEventData&) {
    ++fingersInside_;
}
void Selectable::OnPointerExit(const PointerEventData&) {
    fingersInside_ = std::max(0, fingersInside_ - 1);
}

// --- Button -------------------------------------------------------------------------------------

void Button::Reflect(FieldVisitor& v) {
    ReflectSelectable(v);
    onClick.calls.Reflect(v, "onClickTargets", "onClickMethods", "onClickArgs");
}

void Button::Awake() {
    Selectable::Awake();
    onClick.calls.Prepare(*this, "onClick");
}

bool Button::ReceiveMessage(std::string_view method, const MessageArg& arg) {
    return Selectable::ReceiveMessage(method, arg);
}

void Button::OnPointerClick(const PointerEventData&) {
    // Tested at the lift, because the click arrives whether or not the control became disabled
    // during the press.
    if (IsInteractable())
        onClick.Raise();
}

// --- Toggle and ToggleGroup ---------------------------------------------------------------------

void ToggleGroup::Reflect(FieldVisitor& v) {
    v.Editor("allowSwitchOff", allowSwitchOff);
}

// The caller must have set its own isOn first. With A on and B turning on, both count as on, so
// Set lets A go off; otherwise A would be the last one on and refuse.
void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Set raises events whose listeners may change the list, so it is indexed and its size read
    // again each time.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* other = toggles_[i].Get();
        if (other && other != &toggle && other->isOn)
            other->Set(false, true);
    }
}

void Toggle::Reflect(FieldVisitor& v) {
    ReflectSelectable(v);
    v.Editor("isOn", isOn);
    v.Editor("graphic", graphic);
    v.Editor("group", group);
    onValueChanged.calls.Reflect(v, "onValueChangedTargets", "onValueChangedMethods", "onValueChangedArgs");
}

void Toggle::Awake() {
    Selectable::Awake();
    onValueChanged.calls.Prepare(*this, "onValueChanged");
}

// The group is joined here, so it must be assigned before the toggle is enabled.
void Toggle::OnEnable() {
    if (ToggleGroup* g = group.Get()) {
        std::erase_if(g->toggles_, [](const Ref<Toggle>& t) { return !t; });
        g->toggles_.emplace_back(this);
    }
}

void Toggle::OnDisable() {
    // The base must still run, to clear the finger counts.
    Selectable::OnDisable();
    if (ToggleGroup* g = group.Get())
        std::erase_if(g->toggles_, [this](const Ref<Toggle>& t) { return !t || t == this; });
}

bool Toggle::ReceiveMessage(std::string_view method, const MessageArg& arg) {
    return Dispatch(method, arg,
                    {{"SetIsOn",
                      [this](const MessageArg& a) {
                          bool on = isOn;
                          if (ArgToBool(a, on))
                              SetIsOn(on);
                      }}}) ||
           Selectable::ReceiveMessage(method, arg);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable())
        Set(!isOn, true);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    // Stops repeated events for an unchanged value.
    if (on == isOn)
        return;
    ToggleGroup* g = group.Get();
    // The last toggle on in a group that needs one stays on.
    if (!on && g && !g->allowSwitchOff &&
        std::count_if(g->toggles_.begin(), g->toggles_.end(),
                      [](const Ref<Toggle>& t) { return t && t->isOn; }) == 1)
        return;
    // Set before the group is told, as NotifyToggleOn relies on it. The others then go off and
    // raise their events, even when this change is silent, before this toggle raises its own.
    isOn = on;
    if (on && g)
        g->NotifyToggleOn(*this);
    if (notify)
        onValueChanged.Raise(isOn);
}

void Toggle::OnLayout(const ui::ElementState& state) {
    Selectable::OnLayout(state);
    // The check mark follows isOn at layout, so a value written straight to the field shows too.
    if (Graphic* check = graphic.Get(); check && check->Enabled() != isOn)
        check->SetEnabled(isOn);
}

}  // namespace lk
