#pragma once
// Pointer events: what the event system tells the elements a finger does to them.
#include <cstdint>

#include "engine/ui/bindings.h"
#include "engine/ui/element.h"

namespace lk {

/// One finger's event. Positions are screen pixels from the bottom-left.
struct PointerEventData {
    int fingerId = 0;
    Vec2 position{0};
    Vec2 delta{0};
    Vec2 pressPosition{0};
    SceneObject* pressed = nullptr;  // the object that took the press, if any
    SceneObject* hovered = nullptr;  // the topmost object under the finger, if any
};

/// Implemented by behaviours that hear pointer events (next to Behaviour, e.g.
/// `class Note : public Behaviour, public PointerHandler`). The event system sends an event to
/// the nearest object, from the one touched up through its parents, that has an active, enabled
/// behaviour handling that kind, and there to every such behaviour. Enter and exit go to every
/// object the finger comes onto or leaves, parents included. Called in the interface-events phase.
class PointerHandler {
public:
    enum Kind : uint32_t {
        kDown = 1u << 0,
        kUp = 1u << 1,
        kClick = 1u << 2,
        kEnter = 1u << 3,
        kExit = 1u << 4,
        kBeginDrag = 1u << 5,
        kDrag = 1u << 6,
        kEndDrag = 1u << 7,
    };
    virtual ~PointerHandler() = default;
    /// The kinds this behaviour takes now (a bit set of Kind).
    virtual uint32_t HandledPointerEvents() const = 0;
    virtual void OnPointerDown(const PointerEventData& e) { (void)e; }
    virtual void OnPointerUp(const PointerEventData& e) { (void)e; }
    virtual void OnPointerClick(const PointerEventData& e) { (void)e; }
    virtual void OnPointerEnter(const PointerEventData& e) { (void)e; }
    virtual void OnPointerExit(const PointerEventData& e) { (void)e; }
    virtual void OnBeginDrag(const PointerEventData& e) { (void)e; }
    virtual void OnDrag(const PointerEventData& e) { (void)e; }
    virtual void OnEndDrag(const PointerEventData& e) { (void)e; }
    /// Drags begin after the finger moved the event system's drag threshold, unless this is false
    /// (sliders and the joystick follow the finger from the first pixel).
    virtual bool UsesDragThreshold() const { return true; }
};

/// Forwards pointer events of its object to bound methods and C++ subscribers: down, up, enter,
/// exit and click lists. It takes only the kinds that have a binding or a subscriber, so a
/// forwarder for down and up on a button's child leaves the clicks to the button.
class EventTrigger : public InterfaceBehaviour, public PointerHandler {
    LK_BEHAVIOUR(EventTrigger)
public:
    InterfaceEvent<> pointerDown, pointerUp, pointerEnter, pointerExit, pointerClick;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    uint32_t HandledPointerEvents() const override;
    void OnPointerDown(const PointerEventData&) override { pointerDown.Raise(); }
    void OnPointerUp(const PointerEventData&) override { pointerUp.Raise(); }
    void OnPointerEnter(const PointerEventData&) override { pointerEnter.Raise(); }
    void OnPointerExit(const PointerEventData&) override { pointerExit.Raise(); }
    void OnPointerClick(const PointerEventData&) override { pointerClick.Raise(); }
};

}  // namespace lk
