/*
 * Connects five pointer events to call lists: Reflect exposes each list's targets, methods and
 * arguments, Awake prepares it with the owner and event name, and HandledPointerEvents reports
 * which events have a listener.
 */
#include "engine/ui/pointer.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(EventTrigger)

void EventTrigger::Reflect(FieldVisitor& v) {
    pointerDown.calls.Reflect(v, "pointerDownTargets", "pointerDownMethods", "pointerDownArgs");
    pointerUp.calls.Reflect(v, "pointerUpTargets", "pointerUpMethods", "pointerUpArgs");
    pointerEnter.calls.Reflect(v, "pointerEnterTargets", "pointerEnterMethods", "pointerEnterArgs");
    pointerExit.calls.Reflect(v, "pointerExitTargets", "pointerExitMethods", "pointerExitArgs");
    pointerClick.calls.Reflect(v, "pointerClickTargets", "pointerClickMethods", "pointerClickArgs");
}

void EventTrigger::Awake() {
    pointerDown.calls.Prepare(*this, "pointerDown");
    pointerUp.calls.Prepare(*this, "pointerUp");
    pointerEnter.calls.Prepare(*this, "pointerEnter");
    pointerExit.calls.Prepare(*this, "pointerExit");
    pointerClick.calls.Prepare(*this, "pointerClick");
}

// Builds the mask afresh on each call, so late subscribers count. With calls on click and one code
// subscriber on enter, the result is kEnter | kClick.
uint32_t EventTrigger::HandledPointerEvents() const {
    const auto bit = [](const InterfaceEvent<>& e, Kind kind) {
        return !e.calls.Empty() || e.SubscriberCount() > 0 ? uint32_t(kind) : 0u;
    };
    return bit(pointerDown, kDown) | bit(pointerUp, kUp) | bit(pointerEnter, kEnter) |
           bit(pointerExit, kExit) | bit(pointerClick, kClick);
}

}  // namespace lk
