/*
 * Pure functions that place a rectangle in its parent, carry it to screen pixels, choose a canvas
 * scale and clip one rectangle by another.
 */
#include "engine/ui/layout_math.h"

#include <algorithm>
#include <cmath>

namespace lk::ui {

ScreenRect PlaceInParent(Vec2 parentSize, const RectSpec& spec) {
    const Vec2 anchorLow = spec.anchorMin * parentSize;
    const Vec2 anchorSpan = (spec.anchorMax - spec.anchorMin) * parentSize;
    // In a parent 400 wide, anchors 0 and 1 with sizeDelta −20 and a centred pivot give width 380,
    // pivot at 200 and origin at 10.
    const Vec2 size = anchorSpan + spec.sizeDelta;
    const Vec2 pivotAt = anchorLow + anchorSpan * spec.pivot + spec.anchoredPosition;
    const Vec2 origin = pivotAt - size * spec.pivot;
    return {origin.x, origin.y, size.x, size.y};
}

ScreenRect ToScreen(const ScreenRect& parent, Vec2 parentScale, const ScreenRect& local, Vec2 pivot,
                    Vec2 ownScale, Vec2& outScale) {
    outScale = parentScale * ownScale;
    const Vec2 pivotLocal = Vec2(local.x, local.y) + Vec2(local.width, local.height) * pivot;
    const Vec2 pivotScreen = Vec2(parent.x, parent.y) + pivotLocal * parentScale;
    const Vec2 size = Vec2(local.width, local.height) * outScale;
    // The pivot stays put while the size scales: x 10, width 100, pivot 0.5 and own scale 2 give
    // origin −40 and width 200 in an unscaled parent at 0.
    const Vec2 origin = pivotScreen - size * pivot;
    return {origin.x, origin.y, size.x, size.y};
}

float ScaleForScreen(Vec2 screen, Vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    const float t = std::clamp(match, 0.0f, 1.0f);
    // Ratios 4 and 1 have logs 2 and 0, so match 0.5 gives 2.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace lk::ui
