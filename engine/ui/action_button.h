#pragma once
// A button a key or a gamepad button presses.
#include <optional>
#include <string>

#include "engine/ui/selectable.h"

namespace lk {

/// Clicks the `Button` on its object when its `action` ("drop", "throw", "hint": a name of the
/// action map) goes down, as a finger's click would: only while the button is active in the
/// hierarchy and interactable. An unknown action name is an error in the log at creation and
/// presses nothing. Update phase; one flag read a frame.
class ActionButton : public Behaviour {
    LK_BEHAVIOUR(ActionButton)
public:
    std::string action;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    std::optional<Action> action_;
    Button* button_ = nullptr;
};

}  // namespace lk
