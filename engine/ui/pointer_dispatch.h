#pragma once
// Internal: turns the frame's touches into pointer events, one state per finger.
#include <vector>

#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer.h"

namespace lk::ui {

class LayoutWalk;

class PointerDispatch {
public:
    PointerDispatch();
    /// Sends the events of this frame's touches; `walk` is a fresh layout.
    void Run(std::span<const Touch> touches, const LayoutWalk& walk, float dragThreshold,
             Ref<SceneObject>& selected);

private:
    static constexpr size_t kMaxChain = 32;  // enter/exit depth kept per finger
    struct Finger {
        int id = -1;
        bool active = false;
        Ref<SceneObject> pressed;  // took the down
        Ref<SceneObject> click;    // would take the click
        Ref<SceneObject> drag;     // takes drags
        bool dragging = false;
        Vec2 pressPosition{0};
        Handle hovered[kMaxChain];  // entered objects, innermost first
        size_t hoveredCount = 0;
    };
    Finger& FingerFor(int id);
    void Begin(Finger& f, const Touch& t, SceneObject* hit, Ref<SceneObject>& selected);
    void Move(Finger& f, const Touch& t, SceneObject* hit, float dragThreshold);
    void End(Finger& f, const Touch& t, SceneObject* hit, bool cancelled);
    void Hover(Finger& f, const Touch& t, SceneObject* hit);
    PointerEventData Data(const Finger& f, const Touch& t, SceneObject* hit) const;

    std::vector<Finger> fingers_;
};

/// The nearest object from `from` up that has an active, enabled handler of `kind`, or null.
SceneObject* FindHandler(SceneObject* from, uint32_t kind);
/// Sends one kind of event to every handler of it on `object`.
void Send(SceneObject& object, uint32_t kind, const PointerEventData& e);

}  // namespace lk::ui
