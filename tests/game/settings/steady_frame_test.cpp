// Steady frames of the frame-rate behaviours allocate nothing: the shown frame counter, the menu's
// post-processing switch and the collapse check all run every frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "game/settings/caption_hud.h"
#include "game/settings/fps_checker.h"
#include "game/settings/fps_controller_menu.h"
#include "game/settings/fps_display.h"
#include "tests/support/allocation_counter.h"

namespace lk {
namespace {

TEST(SettingsSteadyFrame, FrameCounterAndFrameRateChecksAllocateNothing) {
    World world;  // preferences in memory
    world.Preferences().SetInt("ShowFPS", 1);
    SceneObject& camera = world.CreateObject("Camera");
    camera.AddComponent<Camera>();
    camera.AddComponent<PostProcess>();
    SceneObject& canvas = world.CreateObject("PersistentUI");
    canvas.AddComponent<Canvas>();
    SceneObject& counter = world.CreateObject("FrameCounter", &canvas);
    counter.AddComponent<RectTransform>();
    Text& label = counter.AddComponent<Text>();
    FPSDisplay& display = counter.AddComponent<FPSDisplay>();
    FPSControllerMenu& menu = world.CreateObject("Menu").AddComponent<FPSControllerMenu>();
    menu.mainCamera = camera.GetComponent<Camera>();
    FPSChecker& checker = world.CreateObject("Checker").AddComponent<FPSChecker>();
    checker.mainCamera = camera.GetComponent<Camera>();
    for (int i = 0; i < 120; ++i)  // warm: the first layout, the first refreshes and checks
        world.Step(1 / 60.0f);
    ASSERT_EQ(label.text, "FPS: 60");  // no display: the renderer's figure stays at 1/60 s
    ASSERT_GT(display.shownRate, 0);

    size_t allocations = 0;
    for (int i = 0; i < 180; ++i) {  // three seconds: six refreshes, three menu checks
        test::AllocationCounter count;
        world.Step(1 / 60.0f);
        allocations += count.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_FALSE(checker.fpsDropped);
}

TEST(SettingsSteadyFrame, CaptionsFollowingAnApproachingWalkerAllocateNothing) {
    World world;  // preferences in memory
    world.Preferences().SetInt(CaptionHud::kPreferenceKey, 1);
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("tests/content/settings/captions_scene.yaml", error)) << error;
    SceneObject& walker = *world.FindByName("Walker");
    auto walk = [&](int frames, int& step) {
        for (int i = 0; i < frames; ++i, ++step) {
            // From 18 units away on the left round to the right, 3 units away at the end.
            const float t = float(step) / 300.0f, d = 18 - 15 * t;
            walker.SetPosition({-d * std::cos(3.1f * t), 0, d * std::sin(3.1f * t)});
            world.Step(1 / 60.0f);
        }
    };
    int step = 0;
    walk(60, step);  // warm: the first layout, the caption's line taken and its text set
    const CaptionHud& hud = *world.FindObjectOfType<CaptionHud>();
    ASSERT_TRUE(hud.captionsOn);

    test::AllocationCounter count;
    walk(240, step);  // round every edge: left, top, right
    EXPECT_EQ(count.Count(), 0u);
    EXPECT_EQ(world.GetService<Captions>().Active().size(), 1u);
}

}  // namespace
}  // namespace lk
