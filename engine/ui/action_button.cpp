/*
 * Turns an action's press and release into touch events on a control. Update queues a Down when
 * the action starts, Lift queues the matching Up, and pressed_ keeps the two paired.
 */
#include "engine/ui/action_button.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ActionButton)

void ActionButton::Reflect(FieldVisitor& v) {
    v.Editor("action", action);
    v.State("pressed", pressed_);
}

void ActionButton::Awake() {
    control_ = Object().GetComponent<Selectable>();
    rect_ = Object().GetComponent<RectTransform>();
    action_ = ActionMap::Find(action);
    if (!action_)
        Log::Error(Format("ActionButton on '{0}': unknown action '{1}'", Object().Path(), action));
    if (!control_ || !rect_)
        Log::Error(Format("ActionButton on '{0}': no control to press", Object().Path()));
}

void ActionButton::Update() {
    if (!action_ || !control_ || !rect_)
        return;
    Input& input = GetWorld().GetInput();
    // Release is handled before the control's state is looked at, so a finger already down still
    // lifts if the control has stopped being interactable.
    if (pressed_ && !input.GetAction(*action_)) {
        Lift();
        return;
    }
    if (!input.GetActionDown(*action_) || pressed_ || !control_->IsActiveAndEnabled() ||
        !control_->IsInteractable())
        return;
    const ScreenRect& r = rect_->WorldRect();
    // The centre is stored so that the Up is sent at the same point as the Down, even if the
    // control moves in between.
    pressedAt_ = {r.x + r.width / 2, r.y + r.height / 2};
    pressed_ = true;
    input.Queue({InputEvent::Kind::Down, kFirstFinger + int(*action_), pressedAt_, {}});
}

// A finger left on a control that went away would hold it pressed for good.
void ActionButton::OnDisable() {
    if (pressed_)
        Lift();
}

void ActionButton::Lift() {
    pressed_ = false;
    GetWorld().GetInput().Queue({InputEvent::Kind::Up, kFirstFinger + int(*action_), pressedAt_, {}});
}

}  // namespace lk
