// The stand-in's overlay, built of interface elements: over everything, counting down, closing
// on its button, and gone once the ad is.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ads.h"
#include "engine/ui.h"
#include "tests/engine/ads/ad_world.h"
#include "tests/engine/ui/raster_target.h"

namespace lk {
namespace {

using test::AdWorld;

struct OverlayWorld : AdWorld {
    Interface& ui = world.GetService<Interface>();
    std::vector<RaycastResult> hits;

    OverlayWorld() {
        // The game's own interface: a full-screen button on a high canvas.
        SceneObject& game = world.CreateObject("Game interface");
        game.AddComponent<RectTransform>();
        game.AddComponent<Canvas>().sortingOrder = 100;
        game.AddComponent<Image>();
        game.AddComponent<Button>();
    }
    // Initialises, loads and shows one interstitial; frame 15 as in the SDK's tests.
    void ShowAd() {
        Initialise();
        sdk.Load(AdFormat::Interstitial, "i");
        Run(15);
        sdk.Show(AdFormat::Interstitial, "i");
    }
    SceneObject* Overlay() { return world.FindByPath("Advertisement overlay"); }
    std::string TextOf(const char* path) { return world.FindByPath(path)->GetComponent<Text>()->text; }
    // The object hit first at a screen point.
    std::string TopAt(Vec2 point) {
        ui.UpdateLayout();
        return ui.RaycastAll(point, hits) > 0 ? hits[0].object->Path() : "";
    }
    ScreenRect RectOf(const char* path) {
        ui.UpdateLayout();
        return world.FindByPath(path)->GetComponent<RectTransform>()->WorldRect();
    }
    Vec2 CentreOf(const char* path) {
        const ScreenRect r = RectOf(path);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

TEST(AdOverlay, CoversEverythingWithTitleCountdownAndCloseButton) {
    OverlayWorld w;
    EXPECT_EQ(w.Overlay(), nullptr) << "built only when an ad shows";
    EXPECT_EQ(w.TopAt({640, 360}), "Game interface");
    w.ShowAd();
    ASSERT_NE(w.Overlay(), nullptr);
    EXPECT_TRUE(w.Overlay()->ActiveSelf());
    EXPECT_EQ(w.TextOf("Advertisement overlay/Title"), "Advertisement");
    EXPECT_EQ(w.TextOf("Advertisement overlay/Countdown"), "5");  // the default 5 s
    EXPECT_EQ(w.TextOf("Advertisement overlay/Close/Label"), "Close");
    EXPECT_EQ(w.TopAt({640, 360}), "Advertisement overlay/Backdrop");
    w.Run(10);  // 1 s of real time, at time scale 0
    EXPECT_EQ(w.TextOf("Advertisement overlay/Countdown"), "4");
    w.Run(40);  // 5 s: played out; the user closes it now (the default closeAfter)
    EXPECT_FALSE(w.Overlay()->ActiveSelf());
    EXPECT_EQ(w.TopAt({640, 360}), "Game interface");
}

TEST(AdOverlay, TheCloseButtonClosesTheAd) {
    OverlayWorld w;
    w.network.Script().interstitial.closeAfter = kNever;
    w.ShowAd();
    w.Run(10);
    const Vec2 button = w.CentreOf("Advertisement overlay/Close");
    EXPECT_EQ(w.TopAt(button), "Advertisement overlay/Close");
    w.world.GetInput().Queue({InputEvent::Kind::Down, 0, button, {}});
    w.Run(1);  // frame 26: down
    w.world.GetInput().Queue({InputEvent::Kind::Up, 0, button, {}});
    w.Run(1);  // frame 27: up and click, in the interface phase: closed at once
    EXPECT_FALSE(w.Overlay()->ActiveSelf());
    w.Run(1);
    EXPECT_EQ(w.heard.back(), "28 hidden i");  // posted by the click, heard in the next callbacks phase
}

TEST(AdOverlay, OutlivesASceneLoadAndIsBuiltOnce) {
    OverlayWorld w;
    w.network.Script().interstitial.closeAfter = kNever;
    w.ShowAd();
    const Ref<SceneObject> overlay = w.Overlay();
    ASSERT_TRUE(w.world.LoadScene("tests/content/ads/plain_scene.yaml"));
    w.Run(1);
    EXPECT_EQ(w.world.FindByPath("Game interface"), nullptr) << "the old scene is gone";
    ASSERT_TRUE(overlay) << "the overlay is not";
    EXPECT_TRUE(overlay->ActiveSelf());
    w.network.PressClose();
    w.sdk.Load(AdFormat::Interstitial, "i");
    w.Run(20);
    w.sdk.Show(AdFormat::Interstitial, "i");
    std::vector<SceneObject*> roots(w.world.Roots().begin(), w.world.Roots().end());
    EXPECT_EQ(std::count_if(roots.begin(), roots.end(),
                            [](SceneObject* o) { return o->Name() == "Advertisement overlay"; }),
              1);
    EXPECT_EQ(w.Overlay(), overlay.Get());
    EXPECT_TRUE(overlay->ActiveSelf());
}

// The share of a rectangle's pixels brighter than mid-grey.
float BrightShare(const ImageData& image, const ScreenRect& r) {
    int bright = 0, all = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
        for (int x = int(r.x); x < int(r.x + r.width); ++x, ++all) {
            const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
            bright += (p[0] + p[1] + p[2]) / 3 > 128;
        }
    return float(bright) / float(std::max(1, all));
}

// Painted the way the renderer paints the interface (set LK_ADS_SHOTS to a folder for a PNG).
TEST(AdOverlay, PaintsADarkScreenOverTheGameWithLightLettersAndAPaleButton) {
    test::RasterTarget target;
    OverlayWorld w;
    // The raster target stands in for the renderer, which paints the overlay as it draws.
    OverlayService& overlay = w.world.GetService<OverlayService>();
    overlay.SetTarget(&target);
    w.world.AddPhaseHook(Phase::Render, [&overlay](float) { overlay.Paint(); });
    w.ShowAd();
    w.Run(1);  // the render phase rebuilds the draw list
    // Software painting is slow: only the parts looked at, unless a picture is asked for. The
    // title's middle third keeps clear of the close button beside it.
    const ScreenRect title = w.RectOf("Advertisement overlay/Title");
    const ScreenRect parts[] = {{20, 20, 200, 200},
                                {title.x + title.width / 3, title.y, title.width / 3, title.height},
                                w.RectOf("Advertisement overlay/Countdown"),
                                w.RectOf("Advertisement overlay/Close")};
    const char* folder = std::getenv("LK_ADS_SHOTS");
    ImageData image;
    target.Paint(1280, 720, image, folder ? std::span<const ScreenRect>() : parts);
    if (folder)
        test::RasterTarget::WritePng(image, std::string(folder) + "/ad_overlay.png");
    // The game's interface is one white image over the whole screen; the backdrop hides it.
    EXPECT_EQ(BrightShare(image, parts[0]), 0);
    // Letters cover a part of their boxes, the button's plate most of its own.
    EXPECT_GT(BrightShare(image, parts[1]), 0.03f);
    EXPECT_LT(BrightShare(image, parts[1]), 0.5f);
    EXPECT_GT(BrightShare(image, parts[2]), 0.01f);
    EXPECT_GT(BrightShare(image, parts[3]), 0.6f);
    overlay.SetTarget(nullptr);
}

}  // namespace
}  // namespace lk
