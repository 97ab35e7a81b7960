#pragma once
// A button a key or a gamepad button presses.
#include <optional>
#include <string>

#include "engine/ui/selectable.h"

namespace lk {

/// Presses the `Selectable` on its object (a button) while its `action` ("drop", "throw",
/// "hint": a name of the action map) is held, as a finger would: a finger of its own goes down
/// on the control's centre when the action goes down and lifts when it goes up, so a click, a
/// press and a hold all work as they do by touch. Only while the control is active in the
/// hierarchy and interactable. An unknown action name or a missing control is an error in the
/// log at creation and presses nothing. Update phase; its events land in the next frame's input.
class ActionButton : public Behaviour {
    LK_BEHAVIOUR(ActionButton)
public:
    /// The fingers of action buttons: this plus the action's number.
    static constexpr int kFirstFinger = Input::kTapFinger + 1;
    std::string action;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Lift();
    std::optional<Action> action_;
    Selectable* control_ = nullptr;
    RectTransform* rect_ = nullptr;
    bool pressed_ = false;
    Vec2 pressedAt_{0};
};

}  // namespace lk
