#pragma once
#include <vector>

#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// Names the interface element under each new press: the hook where actions for the buttons
/// "Button1" and "Button2" belong (none are attached yet). Hit-tests once per press.
class InputHandler : public Behaviour {
    LK_BEHAVIOUR(InputHandler)
public:
    enum class NamedButton { None, Button1, Button2 };

    void Update() override;
    /// The top-most interface element under this frame's press; null without a press or a hit.
    SceneObject* GetUIObjectUnderPointer();
    /// Which of the named buttons `uiObject` is.
    NamedButton HandleUIObject(const SceneObject* uiObject) const;

private:
    std::vector<RaycastResult> hits_;
};

}  // namespace lk
