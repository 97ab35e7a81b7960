/*
 * Gathers the graphics below the button once, then repaints them all on each pointer or click
 * event. Every handler picks one of the button's colours and hands it to SetGraphicsColor; no
 * state is remembered, so the latest event decides the colour.
 */
#include "game/settings/button_color_tint.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ButtonColorTint)

void ButtonColorTint::Reflect(FieldVisitor& v) {
    v.State("button", button);
}

void ButtonColorTint::Awake() {
    button = GetComponent<Button>();
    // Without a Button the component stays but does nothing, as each handler tests for it first.
    if (!button)
        Log::Warning(Format("ButtonColorTint on '{0}': no Button on its object", Object().Path()));
    // The list is taken only here, so graphics added below the button later are not tinted.
    std::vector<Graphic*> graphics;
    Object().GetComponentsInChildren(graphics, true);
    childGraphics.assign(graphics.begin(), graphics.end());
}

void ButtonColorTint::OnEnable() {
    // Paired with the removal in OnDisable, so switching the object off and on does not leave the
    // handler subscribed twice.
    if (button)
        button->onClick.Subscribe(this, &ButtonColorTint::OnButtonClicked);
}

void ButtonColorTint::OnDisable() {
    if (button)
        button->onClick.Unsubscribe(this, &ButtonColorTint::OnButtonClicked);
}

void ButtonColorTint::SetGraphicsColor(Color color) {
    for (const Ref<Graphic>& graphic : childGraphics)
        if (graphic)
            graphic->SetTint(color);
}

void ButtonColorTint::OnButtonClicked() {
    if (button)
        SetGraphicsColor(button->pressedColor);
}

void ButtonColorTint::OnPointerEnter(const PointerEventData&) {
    if (button)
        SetGraphicsColor(button->highlightedColor);
}

void ButtonColorTint::OnPointerExit(const PointerEventData&) {
    if (button)
        SetGraphicsColor(button->normalColor);
}

void ButtonColorTint::OnPointerDown(const PointerEventData&) {
    if (button)
        SetGraphicsColor(button->pressedColor);
}

void ButtonColorTint::OnPointerUp(const PointerEventData&) {
    if (button)
        SetGraphicsColor(button->normalColor);
}

}  // namespace lk
