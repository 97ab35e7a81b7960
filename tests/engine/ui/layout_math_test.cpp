#include "engine/ui/layout_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lk::ui {
namespace {

void ExpectRect(const ScreenRect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 1e-4f) << what;
    EXPECT_NEAR(r.y, y, 1e-4f) << what;
    EXPECT_NEAR(r.width, w, 1e-4f) << what;
    EXPECT_NEAR(r.height, h, 1e-4f) << what;
}

TEST(LayoutMath, PlacesRectanglesByAnchorsPivotAndOffset) {
    const Vec2 parent{800, 600};
    struct Case {
        const char* what;
        RectSpec spec;
        float x, y, w, h;
    };
    const Case cases[] = {
        // Centred point anchors: a 100x50 box centred on (400, 300).
        {"centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}}, 350, 275, 100, 50},
        // Stretched over the parent, 10 in from every edge.
        {"stretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}}, 10, 10, 780, 580},
        // Top-right corner, pivot on its own top-right, pulled 20 left and 30 down.
        {"corner", {{1, 1}, {1, 1}, {1, 1}, {120, 40}, {-20, -30}}, 800 - 20 - 120, 600 - 30 - 40, 120, 40},
        // A bottom strip a quarter of the height, pivot at the bottom-left, raised by 5.
        {"strip", {{0, 0}, {1, 0.25f}, {0, 0}, {0, 0}, {0, 5}}, 0, 5, 800, 150},
    };
    for (const Case& c : cases)
        ExpectRect(PlaceInParent(parent, c.spec), c.x, c.y, c.w, c.h, c.what);
}

TEST(LayoutMath, MapsChildUnitsToScreenAndScalesAboutThePivot) {
    Vec2 scale;
    // A parent at (100, 50) drawn at 2 px per unit; the child 10x10 units at (5, 5) of it.
    ScreenRect r = ToScreen({100, 50, 400, 200}, {2, 2}, {5, 5, 10, 10}, {0.5f, 0.5f}, {1, 1}, scale);
    ExpectRect(r, 110, 60, 20, 20, "unscaled");
    EXPECT_EQ(scale, Vec2(2, 2));
    // Scaled by 2 about its centre (120, 70 on screen): 40 px wide around the same centre.
    r = ToScreen({100, 50, 400, 200}, {2, 2}, {5, 5, 10, 10}, {0.5f, 0.5f}, {2, 2}, scale);
    ExpectRect(r, 100, 50, 40, 40, "scaled");
    EXPECT_EQ(scale, Vec2(4, 4));
}

TEST(LayoutMath, ScalerBlendsWidthAndHeightInLogSpace) {
    const Vec2 reference{1920, 1080};
    // 16:9 at 1280x720: both ratios are 2/3, so every match gives 2/3.
    for (float match : {0.0f, 0.5f, 1.0f})
        EXPECT_NEAR(ScaleForScreen({1280, 720}, reference, match), 2.0f / 3, 1e-5f);
    // 4:3 at 1024x768: width ratio 1024/1920, height ratio 768/1080; half way is their geometric mean.
    const float w = 1024.0f / 1920, h = 768.0f / 1080;
    EXPECT_NEAR(ScaleForScreen({1024, 768}, reference, 0), w, 1e-5f);
    EXPECT_NEAR(ScaleForScreen({1024, 768}, reference, 1), h, 1e-5f);
    EXPECT_NEAR(ScaleForScreen({1024, 768}, reference, 0.5f), std::sqrt(w * h), 1e-5f);
    EXPECT_EQ(ScaleForScreen({1024, 768}, {0, 0}, 0.5f), 1.0f);  // no reference: no scaling
}

TEST(LayoutMath, IntersectsRectangles) {
    ExpectRect(Intersect({0, 0, 10, 10}, {5, 5, 10, 10}), 5, 5, 5, 5, "overlap");
    const ScreenRect apart = Intersect({0, 0, 10, 10}, {20, 0, 5, 5});
    EXPECT_EQ(apart.width, 0);
}

}  // namespace
}  // namespace lk::ui
