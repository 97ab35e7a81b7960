// Layout under the canvas scaler on different screens, with and without a safe area.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/ui_test_world.h"

namespace lk::test {
namespace {

void ExpectRect(const ScreenRect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 1e-2f) << what;
    EXPECT_NEAR(r.y, y, 1e-2f) << what;
    EXPECT_NEAR(r.width, w, 1e-2f) << what;
    EXPECT_NEAR(r.height, h, 1e-2f) << what;
}

TEST(CanvasScaler, LaysOutForTheScreenAndItsSafeArea) {
    struct Case {
        const char* what;
        int width, height;
        Vec4 safe;  // x, y, width, height
    };
    const Case cases[] = {
        {"16:9", 1280, 720, {0, 0, 1280, 720}},
        {"4:3", 1024, 768, {0, 0, 1024, 768}},
        // A tall phone: 102 px kept clear for the notch at the top and the home bar at the bottom.
        {"tall phone", 1080, 2340, {0, 102, 1080, 2136}},
        // The same phone on its side: the notch on the left.
        {"landscape phone", 2340, 1080, {132, 0, 2076, 1080}},
    };
    for (const Case& c : cases) {
        UiWorld w("scaler.yaml", c.width, c.height, c.safe);
        // Halfway between width and height in log space is the geometric mean of the two ratios,
        // taken over the safe area the canvas covers.
        const float s = std::sqrt(c.safe.z / 1920 * c.safe.w / 1080);
        EXPECT_NEAR(w.Get<Canvas>("Canvas").ScaleFactor(), s, 1e-5f) << c.what;
        const float right = c.safe.x + c.safe.z, top = c.safe.y + c.safe.w;
        ExpectRect(w.Get<RectTransform>("Canvas/Corner").WorldRect(), right - 20 * s - 200 * s,
                   top - 20 * s - 100 * s, 200 * s, 100 * s, std::string(c.what) + " corner");
        ExpectRect(w.Get<RectTransform>("Canvas/Bar").WorldRect(), c.safe.x + 20 * s, c.safe.y + 10 * s,
                   c.safe.z - 40 * s, 80 * s, std::string(c.what) + " bar");
    }
}

TEST(CanvasScaler, ConstantPixelSizeAndTheWholeScreen) {
    UiWorld w("scaler.yaml", 1080, 2340, {0, 102, 1080, 2136});
    CanvasScaler& scaler = w.Get<CanvasScaler>("Canvas");
    scaler.uiScaleMode = 0;
    scaler.scaleFactor = 2;
    scaler.useSafeArea = false;
    w.ui.UpdateLayout();
    ExpectRect(w.Get<RectTransform>("Canvas/Corner").WorldRect(), 1080 - 440, 2340 - 240, 400, 200, "corner");
}

TEST(CanvasScaler, TextMeasuresInCanvasUnitsAtAnyScale) {
    // Rasterised at 48 x scale pixels, the text is as wide in canvas units at every scale, to
    // within the 1/64 px rounding of each of its 16 advances.
    UiWorld reference("scaler.yaml", 1920, 1080);
    const float width = reference.Get<Text>("Canvas/Title").PreferredWidth();
    EXPECT_GT(width, 300);
    for (Vec2 screen : {Vec2(1280, 720), Vec2(3840, 2160)}) {
        UiWorld w("scaler.yaml", int(screen.x), int(screen.y));
        const float scale = w.Get<Canvas>("Canvas").ScaleFactor();
        EXPECT_NEAR(w.Get<Text>("Canvas/Title").PreferredWidth(), width, 16.0f / 64 / scale) << screen.x;
    }
}

}  // namespace
}  // namespace lk::test
