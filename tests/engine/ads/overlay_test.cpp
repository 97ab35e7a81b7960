// The stand-in's overlay, built of interface elements: over everything, counting down, closing
// on its button, and gone once the ad is.
#include <gtest/gtest.h>

#include "engine/ads.h"
#include "engine/ui.h"
#include "tests/engine/ads/ad_world.h"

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
    Vec2 CentreOf(const char* path) {
        ui.UpdateLayout();
        const ScreenRect& r = world.FindByPath(path)->GetComponent<RectTransform>()->WorldRect();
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

}  // namespace
}  // namespace lk
