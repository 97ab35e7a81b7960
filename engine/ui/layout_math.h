#pragma once
// Rectangle and scaler maths of the interface, on plain data so it is tested without a world.
#include "engine/core/math.h"
#include "engine/core/overlay.h"

namespace lk::ui {

/// Where an element sits inside its parent: anchors (fractions of the parent), a pivot (fraction
/// of the element), a size added to the anchored span, and an offset of the pivot from the anchors.
struct RectSpec {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{100.0f};
    Vec2 anchoredPosition{0.0f};
};

/// The element's rectangle in its parent's units, relative to the parent's bottom-left corner.
ScreenRect PlaceInParent(Vec2 parentSize, const RectSpec& spec);

/// Maps a child rectangle given in its parent's units into screen pixels: `parent` is the parent's
/// rectangle on screen and `parentScale` its pixels per unit; the child's own scale applies about
/// its pivot. Writes the child's pixels per unit to `outScale`.
ScreenRect ToScreen(const ScreenRect& parent, Vec2 parentScale, const ScreenRect& local, Vec2 pivot,
                    Vec2 ownScale, Vec2& outScale);

/// Pixels per canvas unit for a screen of `screen` pixels and a layout made for `reference`:
/// `match` 0 follows the width, 1 the height, and values between blend the two in log space, so
/// 0.5 gives the geometric mean of the two ratios.
float ScaleForScreen(Vec2 screen, Vec2 reference, float match);

/// The part of `a` that lies inside `b`; width and height are 0 when they do not overlap.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b);

}  // namespace lk::ui
