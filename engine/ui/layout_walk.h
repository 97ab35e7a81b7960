#pragma once
// Internal: the layout pass. Walks every canvas, places each rectangle, folds canvas groups and
// masks down the tree, and lists the graphics in drawing order for the painter and the hit tests.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/interface.h"

namespace lk::ui {

struct Clip {
    bool active = false;
    ScreenRect rect;
};

/// Where the layout put one element and what the groups above it say.
struct ElementState {
    ScreenRect rect;  // screen pixels
    Vec2 pixelsPerUnit{1};
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    Clip clip;
    Canvas* canvas = nullptr;  // the canvas it is drawn with
};

struct DrawItem {
    Graphic* graphic;
    ElementState state;
};

/// One canvas's stretch of the drawing order.
struct CanvasPass {
    Canvas* canvas;
    int sortingOrder;
    uint32_t sequence;    // breaks ties: the order canvases were enabled in
    uint32_t first, end;  // items
};

/// Where `rect` lies on screen now, from its parent's rectangle as of the last pass (the parent's
/// screen rectangle and pixels per unit) and its own fields; writes its pixels per unit too.
ScreenRect PlaceOnScreen(const RectTransform& rect, const ScreenRect& parent, Vec2 parentPixelsPerUnit,
                         Vec2& outPixelsPerUnit);
/// The same from the parent object's RectTransform; a rectangle without one keeps its last place.
ScreenRect CurrentScreenRect(const RectTransform& rect);

class LayoutWalk {
public:
    /// Lays out every enabled root canvas of `canvases` (enable order) on `screen`.
    void Run(std::span<const Ref<Canvas>> canvases, const Screen& screen);
    /// Graphics in drawing order, canvas by canvas.
    std::span<const CanvasPass> Passes() const { return passes_; }
    std::span<const DrawItem> Items() const { return items_; }
    /// Hit targets under the point, front to back, into `out`.
    void Raycast(Vec2 point, std::vector<RaycastResult>& out) const;
    /// The topmost hit target's object under the point, or null.
    SceneObject* TopObject(Vec2 point) const;

private:
    struct Deferred {
        Canvas* canvas;
        ElementState state;
        uint32_t sequence;
    };
    void WalkCanvas(Canvas& canvas, const ElementState& state, uint32_t sequence);
    void Walk(SceneObject& object, const ElementState& parent, bool canvasRoot);
    template <class Fn>
    void ForEachHit(Vec2 point, Fn fn) const;

    std::vector<CanvasPass> passes_;
    std::vector<DrawItem> items_;
    std::vector<Deferred> deferred_;
};

}  // namespace lk::ui
