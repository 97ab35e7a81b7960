#include "engine/ui/action_button.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ActionButton)

void ActionButton::Reflect(FieldVisitor& v) {
    v.Editor("action", action);
}

void ActionButton::Awake() {
    button_ = Object().GetComponent<Button>();
    action_ = ActionMap::Find(action);
    if (!action_)
        Log::Error(Format("ActionButton on '{0}': unknown action '{1}'", Object().Path(), action));
    if (!button_)
        Log::Error(Format("ActionButton on '{0}': no Button to press", Object().Path()));
}

void ActionButton::Update() {
    if (action_ && button_ && button_->IsActiveAndEnabled() && button_->IsInteractable() &&
        GetWorld().GetInput().GetActionDown(*action_))
        button_->onClick.Raise();
}

}  // namespace lk
