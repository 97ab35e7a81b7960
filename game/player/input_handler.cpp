/*
 * Looks for a press that began this frame, hit-tests the interface at its position and matches the
 * element found by its object's name. Without a press the interface is not tested at all, and both
 * lookups share the member list hits_.
 */
#include "game/player/input_handler.h"

#include "game/player/pointer_press.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(InputHandler)

void InputHandler::Update() {
    if (SceneObject* element = GetUIObjectUnderPointer())
        HandleUIObject(element);
}

SceneObject* InputHandler::GetUIObjectUnderPointer() {
    Vec2 press;
    if (!FindPressThisFrame(GetWorld().GetInput(), press))
        return nullptr;
    if (GetWorld().GetService<Interface>().RaycastAll(press, hits_) == 0)
        return nullptr;
    // The count above was not zero, so the list has a first entry.
    return hits_.front().object;
}

InputHandler::NamedButton InputHandler::HandleUIObject(const SceneObject* uiObject) const {
    if (!uiObject)
        return NamedButton::None;
    if (uiObject->Name() == "Button1")
        return NamedButton::Button1;
    if (uiObject->Name() == "Button2")
        return NamedButton::Button2;
    return NamedButton::None;
}

}  // namespace lk
