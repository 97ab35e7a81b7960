#pragma once
// The event system: hit tests, pointer events and drawing of every canvas.
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/graphics.h"

namespace lk {

namespace ui {
class InterfaceCore;
}

/// One element under a screen point.
struct RaycastResult {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;  // of its canvas
};

/// The interface of one world: the event system and the painter of every canvas. Made on first
/// use by any interface behaviour (world.GetService<Interface>()). Each frame it lays the canvases
/// out and sends pointer events from the input's touches in the interface-events phase, then lays
/// them out again and rebuilds the overlay draw list in the render phase (so it must exist before
/// the renderer adds its own render hook). Hit tests run front to back: canvases by sort order,
/// elements by hierarchy order, skipping graphics that are not hit targets, those under a canvas
/// group that does not block, and those clipped away. A press that lifts elsewhere sends up to the
/// pressed element and no click; enter and exit follow each finger. A steady frame allocates
/// nothing: shaped text, textures and scratch lists are kept.
class Interface : public Service {
public:
    explicit Interface(World& world);
    ~Interface() override;

    /// Whether any hit target lies under the point, or under that finger (false when no such finger).
    bool IsPointerOverInterface(Vec2 screenPoint);
    bool IsPointerOverInterface(int fingerId);
    /// Every element under the point, front to back, into `out` (cleared first); returns the count.
    int RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out);
    /// Lays every canvas out now. Queries do it themselves once per frame; tests that change
    /// rectangles between frames call it.
    void UpdateLayout();

    /// The control pressed last (drawn "selected"), or null.
    SceneObject* CurrentSelected() const;
    void SetSelected(SceneObject* object);

    /// Pixels a finger moves before a drag begins (10 unless set).
    void SetDragThreshold(float pixels);

    /// The state behind the service, for the toolkit's own behaviours.
    ui::InterfaceCore& Core() { return *core_; }

private:
    std::unique_ptr<ui::InterfaceCore> core_;
};

}  // namespace lk
