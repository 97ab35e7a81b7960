/*
 * Builds the list of graphics that painting and hit testing share. Run starts at the root canvases
 * and walks their objects depth first, handing each child a copy of its parent's state: rectangle,
 * scale, group values and clip. Nested canvases that override sorting are put aside and walked
 * after the tree that holds them, so the items of one pass stay contiguous. The passes are then
 * sorted, and hit tests read them backwards. Results hold raw pointers and stand until the next
 * Run.
 */
#include "engine/ui/layout_walk.h"

#include <algorithm>
#include <array>

#include "engine/core/scene_object.h"
#include "engine/ui/layout_math.h"

namespace lk::ui {
namespace {

// More interface behaviours than this on one object are not looked at; no screen needs them.
constexpr size_t kMaxParts = 16;

struct Parts {
    std::array<InterfaceBehaviour*, kMaxParts> items{};
    size_t count = 0;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

// Gathers the object's interface behaviours in one sweep, so that Walk can go over them several
// times without more casts. The first rectangle and canvas win even when disabled, while a fitter
// must be enabled to count.
Parts CollectParts(const SceneObject& object) {
    Parts parts;
    for (const auto& b : object.Behaviours()) {
        if (b->IsDestroyed() || parts.count == kMaxParts)
            continue;
        auto* part = dynamic_cast<InterfaceBehaviour*>(b.get());
        if (!part)
            continue;
        parts.items[parts.count++] = part;
        if (part->GetRole() == InterfaceBehaviour::Role::Rect && !parts.rect)
            parts.rect = static_cast<RectTransform*>(part);
        if (part->GetRole() == InterfaceBehaviour::Role::Canvas && !parts.canvas)
            parts.canvas = static_cast<Canvas*>(part);
        if (part->GetRole() == InterfaceBehaviour::Role::Fitter && part->Enabled() && !parts.fitter)
            parts.fitter = static_cast<ContentSizeFitter*>(part);
    }
    return parts;
}

void ApplyGroup(const CanvasGroup& g, ElementState& state) {
    // A group that ignores its parents replaces the inherited values; otherwise they combine, so
    // alpha 0.5 inside alpha 0.5 gives 0.25, and one blocking flag turned off above stays off
    // below.
    if (g.ignoreParentGroups) {
        state.alpha = g.alpha;
        state.interactable = g.interactable;
        state.blocksRaycasts = g.blocksRaycasts;
        return;
    }
    state.alpha *= g.alpha;
    state.interactable = state.interactable && g.interactable;
    state.blocksRaycasts = state.blocksRaycasts && g.blocksRaycasts;
}

bool IsRootCanvas(const Canvas& canvas) {
    // The search starts at the parent so that the canvas does not find itself. Nested canvases are
    // reached by walking their root; starting from them as well would list their graphics twice.
    const SceneObject* parent = canvas.Object().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

}  // namespace

ScreenRect PlaceOnScreen(const RectTransform& rect, const ScreenRect& parent, Vec2 parentPixelsPerUnit,
                         Vec2& outPixelsPerUnit) {
    // Anchors and sizes are in the parent's units, so its pixels are converted back first: 800
    // pixels at 2 per unit are 400 units.
    const Vec2 parentUnits = Vec2(parent.width, parent.height) / parentPixelsPerUnit;
    const ScreenRect local = PlaceInParent(
        parentUnits, {rect.anchorMin, rect.anchorMax, rect.pivot, rect.sizeDelta, rect.anchoredPosition});
    const Vec3 scale = rect.Object().LocalScale();
    return ToScreen(parent, parentPixelsPerUnit, local, rect.pivot, Vec2(scale.x, scale.y), outPixelsPerUnit);
}

ScreenRect CurrentScreenRect(const RectTransform& rect) {
    const SceneObject* parent = rect.Object().Parent();
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!parentRect)
        return rect.WorldRect();
    Vec2 ppu;
    return PlaceOnScreen(rect, parentRect->WorldRect(), parentRect->PixelsPerUnit(), ppu);
}

void LayoutWalk::Run(std::span<const Ref<Canvas>> canvases, const Screen& screen) {
    passes_.clear();
    items_.clear();
    for (const Ref<Canvas>& ref : canvases) {
        Canvas* canvas = ref.Get();
        if (!canvas || !canvas->IsActiveAndEnabled() || !IsRootCanvas(*canvas))
            continue;
        const CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>();
        const bool scaled = scaler && scaler->Enabled();
        ElementState root;
        root.rect =
            scaled ? scaler->CanvasRect(screen) : ScreenRect{0, 0, float(screen.width), float(screen.height)};
        root.pixelsPerUnit = Vec2(scaled ? scaler->ScaleFor(screen) : 1.0f);
        WalkCanvas(*canvas, root, canvas->sequence_);
        // Canvases that sort on their own were put aside while walking; each may hold more.
        for (size_t i = 0; i < deferred_.size(); ++i) {
            // A copy, because WalkCanvas can append to deferred_ and move its storage. The index
            // loop also reaches the entries appended on the way.
            const Deferred d = deferred_[i];
            WalkCanvas(*d.canvas, d.state, d.sequence);
        }
        deferred_.clear();
    }
    // Sorting moves the passes alone; the items stay where they are, since a pass refers to them
    // by index range. Sorting orders 0, 5, 0 with sequences 1, 2, 3 end up as sequences 1, 3, 2.
    std::sort(passes_.begin(), passes_.end(), [](const CanvasPass& a, const CanvasPass& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.sequence < b.sequence;
    });
}

void LayoutWalk::WalkCanvas(Canvas& canvas, const ElementState& state, uint32_t sequence) {
    canvas.scaleFactor_ = state.pixelsPerUnit.y;
    const auto index = passes_.size();
    // The end is unknown until the walk has added its items, so it is filled in afterwards.
    passes_.push_back({&canvas, canvas.sortingOrder, sequence, uint32_t(items_.size()), 0});
    ElementState start = state;
    start.canvas = &canvas;
    Walk(canvas.Object(), start, true);
    passes_[index].end = uint32_t(items_.size());
}

void LayoutWalk::Walk(SceneObject& object, const ElementState& parent, bool canvasRoot) {
    const Parts parts = CollectParts(object);
    ElementState state = parent;
    // The canvas a walk starts from arrives with its final rectangle, from the screen or from the
    // pass that deferred it, so it is not placed a second time.
    if (!canvasRoot && parts.rect) {
        state.rect = PlaceOnScreen(*parts.rect, parent.rect, parent.pixelsPerUnit, state.pixelsPerUnit);
        const Vec2 size = Vec2(state.rect.width, state.rect.height) / state.pixelsPerUnit;
        const Vec2 parentUnits = Vec2(parent.rect.width, parent.rect.height) / parent.pixelsPerUnit;
        // When the fitter reports true, the rectangle is placed again from its fields before
        // anything reads it.
        if (parts.fitter && parts.fitter->Fit(*parts.rect, parentUnits, size, state.pixelsPerUnit.y))
            state.rect = PlaceOnScreen(*parts.rect, parent.rect, parent.pixelsPerUnit, state.pixelsPerUnit);
    }
    if (parts.rect)
        parts.rect->Place(state.rect, state.pixelsPerUnit);
    if (parts.canvas && !canvasRoot) {
        if (!parts.canvas->Enabled())
            return;
        if (parts.canvas->overrideSorting) {
            // This must come before the groups below: the deferred walk visits this object again
            // and applies its groups then, so doing it here too would multiply their alpha twice.
            // Values from the ancestors, clip included, travel in the state.
            deferred_.push_back({parts.canvas, state, parts.canvas->sequence_});
            return;
        }
    }
    // Groups go first so that the behaviours on this object see their effect whatever order they
    // were added in.
    for (size_t i = 0; i < parts.count; ++i)
        if (parts.items[i]->GetRole() == InterfaceBehaviour::Role::Group && parts.items[i]->Enabled())
            ApplyGroup(*static_cast<CanvasGroup*>(parts.items[i]), state);
    for (size_t i = 0; i < parts.count; ++i) {
        InterfaceBehaviour& part = *parts.items[i];
        // Checked here again because an earlier OnLayout in this loop may have disabled or
        // destroyed the part.
        if (!part.Enabled() || part.IsDestroyed())
            continue;
        part.OnLayout(state);
        if (part.GetRole() == InterfaceBehaviour::Role::Graphic)
            items_.push_back({static_cast<Graphic*>(&part), state});
    }
    for (size_t i = 0; i < parts.count; ++i) {
        if (parts.items[i]->GetRole() != InterfaceBehaviour::Role::Mask || !parts.items[i]->Enabled())
            continue;
        // Runs after the graphics were listed, so a mask clips the children but not the graphics
        // on its own object. Nested masks narrow the clip to their common area.
        state.clip.rect = state.clip.active ? Intersect(state.clip.rect, state.rect) : state.rect;
        state.clip.active = true;
    }
    for (SceneObject* child : object.Children())
        if (child->ActiveSelf() && !child->IsDestroyed())
            Walk(*child, state, false);
}

// Visits hits from front to back, last pass and last item first, until `fn` returns false. A
// graphic that is not interactable still counts as a hit, as `interactable` is not looked at.
// Destroyed graphics are skipped because they may have gone after the pass that listed them.
template <class Fn>
void LayoutWalk::ForEachHit(Vec2 point, Fn fn) const {
    for (size_t p = passes_.size(); p-- > 0;) {
        const CanvasPass& pass = passes_[p];
        for (uint32_t i = pass.end; i-- > pass.first;) {
            const DrawItem& item = items_[i];
            const ElementState& s = item.state;
            if (!item.graphic->raycastTarget || !s.blocksRaycasts || item.graphic->IsDestroyed())
                continue;
            if (!s.rect.Contains(point) || (s.clip.active && !s.clip.rect.Contains(point)))
                continue;
            if (!fn(item, pass))
                return;
        }
    }
}

void LayoutWalk::Raycast(Vec2 point, std::vector<RaycastResult>& out) const {
    out.clear();
    ForEachHit(point, [&](const DrawItem& item, const CanvasPass& pass) {
        out.push_back({&item.graphic->Object(), item.graphic, pass.sortingOrder});
        return true;
    });
}

SceneObject* LayoutWalk::TopObject(Vec2 point) const {
    SceneObject* top = nullptr;
    ForEachHit(point, [&](const DrawItem& item, const CanvasPass&) {
        top = &item.graphic->Object();
        return false;
    });
    return top;
}

}  // namespace lk::ui
