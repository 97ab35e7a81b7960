// The game's captions: the lines and arcs a player sees for the sounds around him, the setting that
// switches them, and both languages.
#include <gtest/gtest.h>

#include <cmath>

#include "game/settings/caption_hud.h"
#include "tests/game/settings/launch.h"

namespace lk::test {
namespace {

struct CaptionLaunch : Launch {
    explicit CaptionLaunch(bool captionsOn, const char* locale = "en_US.UTF-8")
        : Launch(FreshPreferencesPath(), locale) {
        world.Preferences().SetInt(CaptionHud::kPreferenceKey, captionsOn ? 1 : 0);
        Load("captions_scene.yaml");
        Step(2);  // the HUD starts, then hears the first mix
    }
    CaptionHud& hud() { return Get<CaptionHud>("CaptionHUD"); }
    void PlaceWalker(Vec3 at) {
        Find("Walker").SetPosition(at);
        Step(3);
    }
    const Image& Arc(int i) { return Get<Image>("CaptionHUD/Arcs/Arc" + std::to_string(i)); }
    const ScreenRect& ArcRect(int i) {
        return Get<RectTransform>("CaptionHUD/Arcs/Arc" + std::to_string(i)).WorldRect();
    }
    float LineAlpha(int i) { return Get<CanvasGroup>("CaptionHUD/Lines/Line" + std::to_string(i)).alpha; }
    std::string LineText(int i) { return TextOf("CaptionHUD/Lines/Line" + std::to_string(i) + "/Text"); }
};

// The arc's brightness for a walker d units away: his steps' gain is 2 / d (logarithmic from 2),
// 20 log10(2 / d) dB, which is (log10(2 / d) + 1) of the 20 dB between the threshold (0.1) and
// full gain; the arc shows 0.25 at the threshold and 1 at full gain.
float ArcAlphaAt(float d) {
    return 0.25f + 0.75f * (std::log10(2 / d) + 1);
}

TEST(CaptionHud, StepsShowTheirLineAndAnArcOnTheEdgeTheyAreHeardFrom) {
    struct Case {
        Vec3 walker;
        const char* edge;
    };
    // 1280x720: the arc area is the whole screen. Right of the ears is the right edge, ahead the top.
    const Case cases[] = {
        {{6, 0, 0}, "Right"}, {{-6, 0, 0}, "Left"}, {{0, 0, 6}, "Top"}, {{0, 0, -6}, "Bottom"}};
    for (const Case& c : cases) {
        CaptionLaunch launch(true);
        launch.PlaceWalker(c.walker);
        CaptionHud& hud = launch.hud();
        ASSERT_TRUE(hud.captionsOn);
        EXPECT_EQ(launch.LineText(0), "Footsteps") << c.edge;
        EXPECT_FLOAT_EQ(launch.LineAlpha(0), 1) << c.edge;
        EXPECT_NEAR(launch.Arc(0).color.a, ArcAlphaAt(6), 1e-3f) << c.edge;
        const ScreenRect& arc = launch.ArcRect(0);
        const float inset = 6 * 720.0f / 1080;  // 6 units at 720 / 1080 pixels a unit
        const std::string edge = c.edge;
        // Its outer side keeps the inset from its edge.
        const float outer = edge == "Right"  ? arc.x + arc.width
                            : edge == "Left" ? arc.x
                            : edge == "Top"  ? arc.y + arc.height
                                             : arc.y;
        EXPECT_NEAR(outer,
                    edge == "Right" ? 1280 - inset
                    : edge == "Top" ? 720 - inset
                                    : inset,
                    0.5f)
            << edge;
        // Along its edge the arc sits in the middle, where the sound points.
        const bool side = edge == "Right" || edge == "Left";
        EXPECT_NEAR(side ? arc.y + arc.height / 2 : arc.x + arc.width / 2, side ? 360 : 640, 0.5f) << edge;
    }
}

TEST(CaptionHud, TheArcGrowsBrighterAsTheWalkerComesNearer) {
    CaptionLaunch launch(true);
    float previous = 0;
    for (float d : {18.0f, 12.0f, 6.0f, 3.0f}) {
        launch.PlaceWalker({-d, 0, d * 0.2f});  // coming from the left, a little ahead
        EXPECT_NEAR(launch.Arc(0).color.a, ArcAlphaAt(std::sqrt(d * d * 1.04f)), 1e-3f) << d;
        EXPECT_GT(launch.Arc(0).color.a, previous) << d;
        previous = launch.Arc(0).color.a;
    }
    launch.PlaceWalker({-25, 0, 0});  // 2/25 = 0.08: out of hearing; the line holds, then fades
    EXPECT_EQ(launch.LineText(0), "Footsteps");
    launch.Step(70);  // 0.6 s held and 0.5 s of fading
    EXPECT_FLOAT_EQ(launch.LineAlpha(0), 0);
    EXPECT_FLOAT_EQ(launch.Arc(0).color.a, 0);
    EXPECT_TRUE(launch.world.GetService<Captions>().Active().empty());
}

TEST(CaptionHud, OffByDefaultItShowsNothingAndTheServiceIsOff) {
    CaptionLaunch launch(false);
    launch.PlaceWalker({3, 0, 0});
    EXPECT_FALSE(launch.hud().captionsOn);
    EXPECT_FALSE(launch.world.GetService<Captions>().IsEnabled());
    EXPECT_FALSE(launch.Get<Canvas>("CaptionHUD").Enabled());
    EXPECT_FLOAT_EQ(launch.LineAlpha(0), 0);
    launch.hud().SetCaptionsOn(true);  // the settings switch it at once
    launch.Step(2);
    EXPECT_EQ(launch.LineText(0), "Footsteps");
    launch.hud().SetCaptionsOn(false);
    EXPECT_FLOAT_EQ(launch.LineAlpha(0), 0);
    EXPECT_FLOAT_EQ(launch.Arc(0).color.a, 0);
}

TEST(CaptionHud, EachCaptionKeepsItsLineAndSpeaksTheLanguage) {
    CaptionLaunch launch(true, "ru_RU.UTF-8");
    launch.PlaceWalker({4, 0, 0});
    EXPECT_EQ(launch.LineText(0), "Шаги");
    // A door creaks on the left: the next line up, with its own arc on the left edge.
    SceneObject& door = launch.world.CreateObject("Door");
    door.SetPosition({-3, 0, 0});
    AudioSource& creak = door.AddComponent<AudioSource>();
    creak.SetSpatialBlend(1);
    std::string error;
    creak.SetClip(launch.world.Assets().Load<AudioClip>("sounds/door_creak.yaml", error));
    creak.Play();
    launch.Step(3);
    EXPECT_EQ(launch.LineText(1), "Скрипит дверь");
    EXPECT_GT(launch.Arc(1).color.a, 0);
    EXPECT_LT(launch.ArcRect(1).x, 10) << "on the left edge";
    // The steps stop and fade; the creak stays in its line, and English shows at once.
    launch.Find("Walker").GetComponent<AudioSource>()->Stop();
    launch.Step(70);
    EXPECT_FLOAT_EQ(launch.LineAlpha(0), 0);
    EXPECT_EQ(launch.LineText(1), "Скрипит дверь");
    LocalizationManager::Instance->SetLanguage("en");
    EXPECT_EQ(launch.LineText(1), "A door creaks");
}

TEST(CaptionHud, ACaptionWithoutATextIsLeftOutWithOneWarning) {
    CaptionLaunch launch(true);
    Log::Capture log;
    launch.Find("Walker").GetComponent<AudioSource>()->SetCaption("Whisper");
    launch.Step(80);  // long enough for the steps' own caption to fade
    EXPECT_EQ(log.Count("CaptionHud: no text for the caption 'Whisper'; it is not shown"), 1u);
    EXPECT_FLOAT_EQ(launch.LineAlpha(0), 0);
}

}  // namespace
}  // namespace lk::test
