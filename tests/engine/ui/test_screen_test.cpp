// The screen with every widget, in both languages: scripted taps change what the dump shows, and
// what it draws can be looked at (set LK_UI_SHOTS to a folder to get PNGs of it).
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/engine/ui/raster_target.h"
#include "tests/engine/ui/ui_test_world.h"

namespace lk::test {
namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class TestScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // The raster target stands in for the renderer, which paints the overlay as it draws.
        auto& overlay = w.world.GetService<OverlayService>();
        overlay.SetTarget(&target);
        w.world.AddPhaseHook(Phase::Render, [&overlay](float) { overlay.Paint(); });
        w.Step();
    }
    void TearDown() override { w.world.GetService<OverlayService>().SetTarget(nullptr); }
    // Paints the last frame (only `regions` of it unless a shot is asked for) and writes it out
    // when asked for.
    ImageData Shot(const std::string& name, std::span<const ScreenRect> regions = {}) {
        ImageData image;
        const char* folder = std::getenv("LK_UI_SHOTS");
        target.Paint(1280, 720, image, folder ? std::span<const ScreenRect>() : regions);
        if (folder)
            RasterTarget::WritePng(image, std::string(folder) + "/" + name + ".png");
        return image;
    }
    // The share of pixels of a screen rectangle brighter (or darker) than mid-grey.
    static float Share(const ImageData& image, const ScreenRect& r, bool bright) {
        int n = 0, count = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y) {
            for (int x = int(r.x); x < int(r.x + r.width); ++x, ++n) {
                const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
                count += ((p[0] + p[1] + p[2]) / 3 > 128) == bright;
            }
        }
        return float(count) / float(std::max(1, n));
    }

    RasterTarget target;
    UiWorld w{"test_screen.yaml"};
};

TEST_F(TestScreen, TappingItsButtonsChangesTheDump) {
    EXPECT_TRUE(Contains(DumpSceneJson(w.world), R"("text":"Ready")"));
    w.Tap(w.Centre("English/Panel/Play"));
    EXPECT_TRUE(Contains(DumpSceneJson(w.world), R"("text":"Play pressed")"));
    w.Tap(w.Centre("English/Panel/Sound"));
    EXPECT_FALSE(w.Get<Toggle>("English/Panel/Sound").isOn);
    w.Tap(w.Centre("English/Panel/Language"));
    EXPECT_FALSE(w.Find("English").ActiveSelf());
    ASSERT_TRUE(w.Find("Russian").ActiveSelf());
    w.Step();
    w.Tap(w.Centre("Russian/Panel/Play"));
    const std::string dump = DumpSceneJson(w.world);
    EXPECT_TRUE(Contains(dump, R"("text":"Нажато: Играть")"));
    EXPECT_TRUE(Contains(dump, R"("text":"Высокое")"));  // the dropdown's caption
}

// The input script the runner can play over the screen (latchkey --scene-file ... --input ...),
// played here the same way: each frame's events queued before the frame.
TEST_F(TestScreen, TheScriptedRunChangesTheDump) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Load(LK_SOURCE_DIR "/tests/content/ui/test_screen.input", script, error))
        << error;
    size_t next = 0;
    for (int64_t frame = w.world.GetTime().frameCount + 1; frame <= 90; ++frame) {
        while (next < script.entries.size() && script.entries[next].frame <= frame)
            w.world.GetInput().Queue(script.entries[next++].event);
        w.Step();
    }
    EXPECT_EQ(w.Get<Text>("English/Panel/Status").text, "Throw: released");
    EXPECT_FALSE(w.Get<Toggle>("English/Panel/Sound").isOn);
    EXPECT_NEAR(w.Get<Slider>("English/Panel/Volume").value, 0.8f, 0.01f);
    EXPECT_EQ(w.Get<Dropdown>("English/Panel/Quality").value, 0);
    EXPECT_EQ(w.Get<Text>("English/Panel/Quality/Label").text, "Low");
    EXPECT_EQ(w.Get<Image>("English/Panel/Quality/Icon").sprite.data,
              w.Get<Dropdown>("English/Panel/Quality").OptionImage(0));
    EXPECT_FALSE(w.Find("English").ActiveSelf());
    EXPECT_EQ(w.Get<Text>("Russian/Panel/Status").text, "Нажато: Играть");
}

TEST_F(TestScreen, DrawsLegiblyInBothLanguages) {
    for (const char* language : {"English", "Russian"}) {
        w.Find("English").SetActive(std::string(language) == "English");
        w.Find("Russian").SetActive(std::string(language) == "Russian");
        w.Step();
        const ScreenRect title = w.Get<RectTransform>(std::string(language) + "/Panel/Title").WorldRect();
        const ScreenRect note = w.Get<RectTransform>(std::string(language) + "/Panel/Note").WorldRect();
        const ScreenRect regions[] = {{title.x, title.y - 20, title.width, title.height + 20}, note};
        const ImageData shot = Shot(std::string("test_screen_") + language, regions);
        // The title's letters are light on the dark panel, and the panel just under it is bare.
        EXPECT_GT(Share(shot, title, true), 0.05f) << language;
        EXPECT_EQ(Share(shot, {title.x, title.y - 20, title.width, 10}, true), 0) << language;
        // The note is dark ink on light paper: some of it dark, its margin not at all.
        EXPECT_GT(Share(shot, {note.x + 20, note.y + 20, note.width - 40, note.height - 40}, false), 0.03f)
            << language;
        EXPECT_EQ(Share(shot, {note.x + 2, note.y + 10, 12, note.height - 20}, false), 0) << language;
    }
    // Open the dropdown for a look at its list.
    w.Tap(w.Centre("Russian/Panel/Quality"));
    ASSERT_TRUE(w.Get<Dropdown>("Russian/Panel/Quality").IsExpanded());
    if (std::getenv("LK_UI_SHOTS"))
        Shot("test_screen_dropdown");
}

}  // namespace
}  // namespace lk::test
