/*
 * Keeps one control focused for the gamepad and points the tap action at its centre. Run first
 * applies the focus presses, then checks that the focus can still be used, and drops it if not or
 * if the player walks or looks. What a control must satisfy is decided by IsReachable, which asks
 * the latest layout what lies on top at the control's centre.
 */
#include "engine/ui/pad_focus.h"

#include <limits>
#include <vector>

#include "engine/ui/selectable.h"

namespace lk::ui {

namespace {

Vec2 Centre(const Selectable& control) {
    // The object must have a RectTransform; callers pass controls that IsReachable has accepted,
    // or check for it first.
    const ScreenRect& r = control.Object().GetComponent<RectTransform>()->WorldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

bool IsWithin(const SceneObject* object, const SceneObject& ancestor) {
    for (; object; object = object->Parent())
        if (object == &ancestor)
            return true;
    return false;
}

struct FocusMove {
    Action action;
    Vec2 direction;
};
constexpr FocusMove kMoves[] = {{Action::FocusUp, {0, 1}},
                                {Action::FocusDown, {0, -1}},
                                {Action::FocusLeft, {-1, 0}},
                                {Action::FocusRight, {1, 0}}};

}  // namespace

void PadFocus::Run(World& world, const LayoutWalk& layout, Ref<SceneObject>& selected) {
    Input& input = world.GetInput();
    for (const FocusMove& move : kMoves)
        if (input.GetActionDown(move.action))
            MoveFocus(world, layout, move.direction);
    Selectable* focus = focus_.Get();
    if (!focus)
        return;
    const bool moving = input.JoystickOverride() != Vec2(0) || input.LookRate() != Vec2(0);
    if (moving || !IsReachable(*focus, layout, world.GetScreen())) {
        Drop(input);
        return;
    }
    selected = &focus->Object();
    input.SetTapPoint(Centre(*focus));
}

bool PadFocus::IsReachable(const Selectable& control, const LayoutWalk& layout, const Screen& screen) const {
    if (!control.IsActiveAndEnabled() || !control.IsInteractable() ||
        !control.Object().GetComponent<RectTransform>())
        return false;
    const Vec2 c = Centre(control);
    if (c.x < 0 || c.y < 0 || c.x >= float(screen.width) || c.y >= float(screen.height))
        return false;
    // The topmost hit may be a child, such as a label on a button, so its parents are searched for
    // the control. With no hit the answer is false.
    return IsWithin(layout.TopObject(c), control.Object());
}

// The nearest control that way, counting a step aside twice a step ahead, so the focus keeps to
// its row or column when it can.
void PadFocus::MoveFocus(World& world, const LayoutWalk& layout, Vec2 direction) {
    std::vector<Selectable*> controls;
    world.FindObjectsOfType(controls);
    const Screen& screen = world.GetScreen();
    const Selectable* from = focus_.Get();
    // A focus that can no longer be used is treated as none, so the search starts from the
    // screen's centre and ignores the direction.
    if (from && !IsReachable(*from, layout, screen))
        from = nullptr;
    const Vec2 origin = from ? Centre(*from) : Vec2(float(screen.width), float(screen.height)) * 0.5f;
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* control : controls) {
        if (control == from || !IsReachable(*control, layout, screen))
            continue;
        const Vec2 offset = Centre(*control) - origin;
        const float ahead = glm::dot(offset, direction);
        if (from && ahead <= 0)
            continue;
        const float aside = std::abs(offset.x * direction.y - offset.y * direction.x);
        // Moving right, an offset of (100, 20) scores 100 + 40 = 140 and beats (60, 50) at 60 +
        // 100 = 160, although the latter is nearer.
        const float score = from ? ahead + 2 * aside : glm::length(offset);
        if (score < bestScore) {
            bestScore = score;
            best = control;
        }
    }
    // With no candidate the focus stays where it was.
    if (best)
        focus_ = best;
}

void PadFocus::Drop(Input& input) {
    focus_ = nullptr;
    input.ClearTapPoint();
}

}  // namespace lk::ui
