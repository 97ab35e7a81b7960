/*
 * Turns each touch into pointer events on scene objects, keeping one state per finger from its
 * down to its lift. Run finds the object under the touch and passes it by phase to Begin, Move or
 * End, which for an active finger also call Hover to send enter and exit. Begin settles which
 * objects take the press, the click and the drag; later phases send to those wherever the finger
 * has gone. FindHandler picks a receiver by walking up the parents, and Send delivers to the
 * handlers on that one object.
 */
#include "engine/ui/pointer_dispatch.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/layout_walk.h"
#include "engine/ui/selectable.h"

namespace lk::ui {
namespace {

// `kind` may be a mask of several events; one shared bit is enough. A disabled or destroyed
// behaviour counts as no handler, so the search in FindHandler goes on to the parent.
PointerHandler* AsHandler(Behaviour& b, uint32_t kind) {
    if (b.IsDestroyed() || !b.IsActiveAndEnabled())
        return nullptr;
    auto* handler = dynamic_cast<PointerHandler*>(&b);
    return handler && (handler->HandledPointerEvents() & kind) ? handler : nullptr;
}

// Matches a single flag, so Send needs exactly one kind, unlike FindHandler, which also takes a
// mask.
void Call(PointerHandler& h, uint32_t kind, const PointerEventData& e) {
    switch (kind) {
        case PointerHandler::kDown:
            return h.OnPointerDown(e);
        case PointerHandler::kUp:
            return h.OnPointerUp(e);
        case PointerHandler::kClick:
            return h.OnPointerClick(e);
        case PointerHandler::kEnter:
            return h.OnPointerEnter(e);
        case PointerHandler::kExit:
            return h.OnPointerExit(e);
        case PointerHandler::kBeginDrag:
            return h.OnBeginDrag(e);
        case PointerHandler::kDrag:
            return h.OnDrag(e);
        case PointerHandler::kEndDrag:
            return h.OnEndDrag(e);
        default:
            return;
    }
}

// One active drag handler that refuses the threshold decides for the whole object.
bool UsesThreshold(SceneObject& object) {
    for (const auto& b : object.Behaviours())
        if (PointerHandler* h = AsHandler(*b, PointerHandler::kDrag); h && !h->UsesDragThreshold())
            return false;
    return true;
}

SceneObject* SelectableObject(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->Parent())
        if (o->GetComponent<Selectable>())
            return o;
    return nullptr;
}

}  // namespace

SceneObject* FindHandler(SceneObject* from, uint32_t kind) {
    for (SceneObject* o = from; o; o = o->Parent())
        for (const auto& b : o->Behaviours())
            if (AsHandler(*b, kind))
                return o;
    return nullptr;
}

void Send(SceneObject& object, uint32_t kind, const PointerEventData& e) {
    // A handler may add behaviours to the object: index the list afresh each time.
    for (size_t i = 0; i < object.Behaviours().size(); ++i)
        if (PointerHandler* h = AsHandler(*object.Behaviours()[i], kind))
            Call(*h, kind, e);
}

PointerDispatch::PointerDispatch() {
    fingers_.reserve(10);
}

// Finds the finger's running state or sets up a free slot, which stays free until Begin marks it
// active. The reference holds until the vector next grows, so Run fetches a new one for each
// touch.
PointerDispatch::Finger& PointerDispatch::FingerFor(int id) {
    for (Finger& f : fingers_)
        if (f.active && f.id == id)
            return f;
    Finger* slot = nullptr;
    for (Finger& f : fingers_)
        if (!f.active)
            slot = &f;
    if (!slot)
        slot = &fingers_.emplace_back();
    *slot = Finger();
    slot->id = id;
    return *slot;
}

void PointerDispatch::Run(std::span<const Touch> touches, const LayoutWalk& walk, float dragThreshold,
                          Ref<SceneObject>& selected) {
    for (const Touch& t : touches) {
        Finger& f = FingerFor(t.fingerId);
        SceneObject* hit = walk.TopObject(t.position);
        switch (t.phase) {
            case TouchPhase::Began:
                Begin(f, t, hit, selected);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(f, t, hit, dragThreshold);
                break;
            case TouchPhase::Ended:
                End(f, t, hit, false);
                break;
            case TouchPhase::Cancelled:
                End(f, t, hit, true);
                break;
        }
    }
}

PointerEventData PointerDispatch::Data(const Finger& f, const Touch& t, SceneObject* hit) const {
    return {t.fingerId, t.position, t.deltaPosition, f.pressPosition, f.pressed.Get(), hit};
}

void PointerDispatch::Begin(Finger& f, const Touch& t, SceneObject* hit, Ref<SceneObject>& selected) {
    f.active = true;
    f.pressPosition = t.position;
    Hover(f, t, hit);
    // Pressing anywhere but on the selected control clears the selection. This comes before the
    // down event, because a Selectable sets the new selection in its down handler.
    if (SelectableObject(hit) != selected.Get())
        selected.Reset();
    // The three targets can differ: on a button inside a scroll view, the button takes press and
    // click while the scroll view takes the drag. They are found before the down event, so what
    // its handlers change does not redirect this press.
    f.pressed = FindHandler(hit, PointerHandler::kDown);
    f.click = FindHandler(hit, PointerHandler::kClick);
    f.drag = FindHandler(hit, PointerHandler::kDrag | PointerHandler::kBeginDrag);
    const PointerEventData e = Data(f, t, hit);
    if (SceneObject* pressed = f.pressed.Get())
        Send(*pressed, PointerHandler::kDown, e);
    // A drag without threshold begins with the press itself, and the press and click targets are
    // kept.
    if (SceneObject* drag = f.drag.Get(); drag && !UsesThreshold(*drag)) {
        f.dragging = true;
        Send(*drag, PointerHandler::kBeginDrag, e);
    }
}

void PointerDispatch::Move(Finger& f, const Touch& t, SceneObject* hit, float dragThreshold) {
    if (!f.active)
        return;  // a finger that went down before the interface existed
    Hover(f, t, hit);
    SceneObject* drag = f.drag.Get();
    if (!drag)
        return;
    PointerEventData e = Data(f, t, hit);
    // The distance is taken from the press point, not from the last frame: with a threshold of 10,
    // a finger that moved (6, 8) in all has gone exactly 10 and starts the drag.
    if (!f.dragging && glm::length(t.position - f.pressPosition) >= dragThreshold) {
        f.dragging = true;
        Send(*drag, PointerHandler::kBeginDrag, e);
        // Dragging something else (a scroll view under a button) takes the press away.
        if (SceneObject* pressed = f.pressed.Get(); pressed && pressed != drag) {
            Send(*pressed, PointerHandler::kUp, e);
            f.pressed.Reset();
            f.click.Reset();
            // The up event above still named the pressed object; the drag event below must not.
            e.pressed = nullptr;
        }
    }
    if (f.dragging && t.deltaPosition != Vec2(0))
        Send(*drag, PointerHandler::kDrag, e);
}

void PointerDispatch::End(Finger& f, const Touch& t, SceneObject* hit, bool cancelled) {
    if (!f.active)
        return;
    const PointerEventData e = Data(f, t, hit);
    if (SceneObject* pressed = f.pressed.Get())
        Send(*pressed, PointerHandler::kUp, e);
    // A click needs the lift to lead to the same click object as the press. Sliding off and back
    // on still clicks, while a cancelled touch gets its up event but no click.
    if (SceneObject* click = f.click.Get();
        click && !cancelled && FindHandler(hit, PointerHandler::kClick) == click)
        Send(*click, PointerHandler::kClick, e);
    if (SceneObject* drag = f.drag.Get(); drag && f.dragging)
        Send(*drag, PointerHandler::kEndDrag, e);
    Hover(f, t, nullptr);  // a lifted finger is over nothing
    f = Finger{};
}

// Compares the chain of objects under the finger with the one stored last time. Moving between two
// children of one button sends exit and enter to the children, but nothing to the button, which is
// in both chains. Ancestors beyond kMaxChain get neither event.
void PointerDispatch::Hover(Finger& f, const Touch& t, SceneObject* hit) {
    Handle chain[kMaxChain];
    size_t count = 0;
    for (SceneObject* o = hit; o && count < kMaxChain; o = o->Parent())
        chain[count++] = o->GetHandle();
    const PointerEventData e = Data(f, t, hit);
    auto contains = [](const Handle* list, size_t n, Handle h) {
        return std::find(list, list + n, h) != list + n;
    };
    // Handles are resolved just before each send, because an earlier handler may have destroyed an
    // object in either chain.
    for (size_t i = 0; i < f.hoveredCount; ++i)
        if (!contains(chain, count, f.hovered[i]))
            if (auto* o = static_cast<SceneObject*>(HandleTable::Resolve(f.hovered[i])))
                Send(*o, PointerHandler::kExit, e);
    for (size_t i = 0; i < count; ++i)
        if (!contains(f.hovered, f.hoveredCount, chain[i]))
            if (auto* o = static_cast<SceneObject*>(HandleTable::Resolve(chain[i])))
                Send(*o, PointerHandler::kEnter, e);
    std::copy(chain, chain + count, f.hovered);
    f.hoveredCount = count;
}

}  // namespace lk::ui
