#pragma once
// Internal: the focus a gamepad moves between the interface's controls.
#include "engine/core/world.h"
#include "engine/ui/layout_walk.h"

namespace lk {
class Selectable;
}

namespace lk::ui {

/// Moves the focus on the focus actions (the pad's D-pad) to the nearest control that way: an
/// active, interactable `Selectable` whose centre is on screen and not covered by another element.
/// The first press focuses the control nearest the screen's centre. The focused control is drawn
/// selected and the tap action touches its centre (`Input::SetTapPoint`), so the pad's A presses
/// it. Walking or looking, or the control going away, hands the tap back to the crosshair. Owned
/// by the interface; interface-events phase; searches the controls only on a focus press.
class PadFocus {
public:
    void Run(World& world, const LayoutWalk& layout, Ref<SceneObject>& selected);

private:
    bool IsReachable(const Selectable& control, const LayoutWalk& layout, const Screen& screen) const;
    void MoveFocus(World& world, const LayoutWalk& layout, Vec2 direction);
    void Drop(Input& input);

    Ref<Selectable> focus_;
};

}  // namespace lk::ui
