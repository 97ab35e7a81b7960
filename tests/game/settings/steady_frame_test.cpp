// Steady frames of the frame-rate behaviours allocate nothing: the shown frame counter, the menu's
// post-processing switch and the collapse check all run every frame.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/render.h"
#include "engine/ui.h"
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

}  // namespace
}  // namespace lk
