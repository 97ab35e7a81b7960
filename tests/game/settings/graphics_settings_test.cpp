// Render scale, frame-rate checks, graphics quality and brightness.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/render.h"
#include "game/settings/ao_controller.h"
#include "game/settings/brightness_controller.h"
#include "game/settings/fps_checker.h"
#include "game/settings/fps_controller_menu.h"
#include "game/settings/graphics_quality_manager.h"
#include "game/settings/resolution_data.h"
#include "game/settings/resolution_manager.h"

namespace lk {
namespace {

// Each test builds a small world, puts a settings component in it and reads the outcome back from
// the graphics service, the post-processing component, the materials or the preferences. The
// timing differs between components: the resolution manager has done its work once it is added,
// while the quality manager, the ambient occlusion controller and the brightness controller get a
// frame first. Stored preferences therefore have to be in place before the add in the one case and
// before the first frame in the other. Frame-rate tests feed chosen frame times to the world, so
// their results do not depend on the speed of the machine.
World MakeWorld(int width = 1280, int height = 720) {
    WorldOptions options;  // preferences in memory: nothing is left on disk
    options.screenWidth = width;
    options.screenHeight = height;
    return World(options);
}

// A side below its minimum is raised to it and the other side is derived from the native aspect
// ratio, so the picture keeps its shape. At 1280x720 and 0.5 the width of 640 passes, yet it still
// becomes 853 because the height was raised.
TEST(ResolutionData, ScalesTheNativeSizeAndKeepsAtLeast640By480) {
    struct Case {
        int width, height;
        float factor;
        RenderSize expected;
    } const cases[] = {
        {2340, 1080, 0.7f, {1638, 756}},  // 0.7 × 2340 = 1638, 0.7 × 1080 = 756
        {1280, 720, 1.0f, {1280, 720}},
        // 640 × 360 is too low: 480 high, and 1280 / 720 × 480 = 853.3 wide, rounded
        {1280, 720, 0.5f, {853, 480}},
        // 400 × 300 is too narrow: 640 wide and 640 / (4 / 3) = 480 high
        {800, 600, 0.5f, {640, 480}},
        // 0.5 × 1285 = 642.5 rounds to the even 642; 0.5 × 965 = 482.5 to 482
        {1285, 965, 0.5f, {642, 482}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaledRenderSize(c.width, c.height, c.factor), c.expected) << c.width << "x" << c.height;
}

TEST(ResolutionManager, AppliesTheScreensDefaultWithoutAStoredChoice) {
    // The shorter side decides: 1080 > 720 gives option 1 (0.7), 720 gives option 2 (0.5).
    struct Case {
        int width, height, option;
        RenderSize rendered;
    } const cases[] = {{2340, 1080, 1, {1638, 756}}, {1280, 720, 2, {853, 480}}};
    for (const Case& c : cases) {
        World world = MakeWorld(c.width, c.height);
        // Adding the component is enough to apply and store the option; no frame is run before the
        // checks.
        world.CreateObject("Settings").AddComponent<ResolutionManager>();
        const Graphics& graphics = world.GetService<Graphics>();
        EXPECT_EQ(RenderSize(graphics.RenderWidth(), graphics.RenderHeight()), c.rendered) << c.width;
        // The fallback of -1 is no valid option, so a default that was applied but not stored
        // would show up here.
        EXPECT_EQ(world.Preferences().GetInt("ResolutionSetting", -1), c.option) << c.width;
    }
}

TEST(ResolutionManager, AStoredOptionOutOfRangeIsLoggedAndNeitherAppliedNorStored) {
    World world = MakeWorld(2340, 1080);
    // Stored before the component is added, because adding it reads the choice.
    world.Preferences().SetInt("ResolutionSetting", 5);
    Log::Capture log;
    world.CreateObject("Settings").AddComponent<ResolutionManager>();
    EXPECT_TRUE(log.Contains("Invalid resolution option: 5", LogLevel::Warning));
    EXPECT_FALSE(world.GetService<Graphics>().HasRenderResolution());
    // The bad value stays in the preferences; it is not replaced by the screen's default, which
    // would be 1 here.
    EXPECT_EQ(world.Preferences().GetInt("ResolutionSetting", -1), 5);
}

TEST(ResolutionManager, ALaterSceneScalesFromTheNativeSizeNotTheReducedOne) {
    World world = MakeWorld(2340, 1080);
    world.CreateObject("First").AddComponent<ResolutionManager>();
    // Without this precondition the test would prove nothing: the second manager must start while
    // the screen no longer reports 2340.
    ASSERT_EQ(world.GetScreen().width, 1638);  // the screen now reports the reduced size
    Log::Capture log;
    world.CreateObject("Second").AddComponent<ResolutionManager>();
    EXPECT_TRUE(log.Contains("Base Resolution Already Set: 2340x1080", LogLevel::Info));
    // Scaling the reduced width again would give 0.7 × 1638 = 1146.6, so a compounded scale cannot
    // pass as 1638.
    EXPECT_EQ(world.GetService<Graphics>().RenderWidth(), 1638);  // and not 0.7 × 1638
}

// The compared value is 2 / dt, twice the real rate, so its limit of 25 is reached at 12.5 frames
// a second, or 0.08 s a frame.
TEST(FPSChecker, FiresOnlyWhenTheSmoothedRateFallsUnder12AndAHalf) {
    // 20 frames a second (0.05 s) keeps 2 / dt at 40; 10 a second (0.1 s) brings it to 20 < 25.
    for (const auto& [frameTime, fires] : {std::pair{0.05f, false}, std::pair{0.1f, true}}) {
        World world = MakeWorld();
        SceneObject& camera = world.CreateObject("Camera");
        camera.AddComponent<Camera>();
        PostProcess& post = camera.AddComponent<PostProcess>();
        SceneObject& house = world.CreateObject("House");
        // The test never sets the active state of the house or the background, so the opposite
        // states expected below come from the checker.
        SceneObject& background = world.CreateObject("Background");
        FPSChecker& checker = world.CreateObject("Checker").AddComponent<FPSChecker>();
        checker.mainCamera = camera.GetComponent<Camera>();
        checker.sceneObjects = &house;
        checker.backgroundCanvas = &background;
        // The rate is smoothed, so one slow frame is not enough; 120 frames give 6 s at 0.05 and
        // 12 s at 0.1 to settle.
        for (int i = 0; i < 120; ++i)
            world.Step(frameTime);
        EXPECT_EQ(checker.fpsDropped, fires) << frameTime;
        EXPECT_EQ(house.ActiveSelf(), !fires) << frameTime;
        EXPECT_EQ(background.ActiveSelf(), fires) << frameTime;
        EXPECT_EQ(post.Enabled(), !fires) << frameTime;
    }
}

TEST(FPSControllerMenu, SwitchesPostProcessingOffBelowTheThresholdAndOnOnlyWellAbove) {
    World world = MakeWorld();
    SceneObject& camera = world.CreateObject("Camera");
    camera.AddComponent<Camera>();
    PostProcess& post = camera.AddComponent<PostProcess>();
    FPSControllerMenu& menu = world.CreateObject("Menu").AddComponent<FPSControllerMenu>();
    menu.mainCamera = camera.GetComponent<Camera>();
    // Runs whole frames of equal length, for example 20 × 4 = 80 frames of 0.05 s. The world is
    // shared by the calls, so the smoothed rate and the on or off state carry over from one to the
    // next.
    auto runSeconds = [&](float rate, float seconds) {
        for (int i = 0; i < int(rate * seconds); ++i)
            world.Step(1 / rate);
    };
    runSeconds(20, 4);  // the smoothed rate settles at 20, below 25
    EXPECT_FALSE(post.Enabled());
    // This has to follow the slow run: between the two limits the earlier state decides, so 28
    // tests the gap only when the effect is already off.
    runSeconds(28, 4);  // above 25 but not above 32: stays off, so it cannot flicker
    EXPECT_FALSE(post.Enabled());
    runSeconds(45, 4);
    EXPECT_TRUE(post.Enabled());
}

// The constructor runs no frame, which lets a test store a quality level before the manager first
// reads it.
struct QualityScene {
    QualityScene() : world(MakeWorld()) {
        SceneObject& floor = world.CreateObject("Floor");
        renderer = &floor.AddComponent<MeshRenderer>();
        renderer->GetMaterial().SetMainTexture(FindTexture(world, "wood"));  // built as Standard
        SceneObject& camera = world.CreateObject("Camera");
        camera.AddComponent<Camera>();
        post = &camera.AddComponent<PostProcess>();
        manager = &world.CreateObject("Quality").AddComponent<GraphicsQualityManager>();
    }
    // Asks the material on each call, so it sees the texture a quality change has just put there.
    int TextureWidth() const { return renderer->GetMaterial().MainTexture()->Width(); }

    // The world owns the objects behind the pointers below, so they are valid only as long as this
    // scene lives.
    World world;
    MeshRenderer* renderer;
    PostProcess* post;
    GraphicsQualityManager* manager;
};

TEST(GraphicsQualityManager, AStoredLevelSelectsItsProfileAndItsTextures) {
    QualityScene scene;
    scene.world.Preferences().SetInt("GraphicsQuality", 1);
    Log::Capture log;
    scene.world.Step(1 / 60.0f);
    EXPECT_EQ(scene.world.GetService<Graphics>().QualityLevel(), Graphics::FindQualityLevel("High"));
    EXPECT_TRUE(log.Contains("Текстуры обновлены до уровня графики: High", LogLevel::Info));
    EXPECT_EQ(scene.renderer->GetMaterial().MainTexture()->Path(), "1ATextures/High/wood");
}

TEST(GraphicsQualityManager, UltraThenHighSwapsTheTexturesBothTimes) {
    QualityScene scene;
    scene.world.Step(1 / 60.0f);
    scene.manager->ChangeGraphicsQuality(0, true);
    EXPECT_EQ(scene.TextureWidth(), 1024);  // the Ultra folder's size
    scene.manager->ChangeGraphicsQuality(1, true);
    // Both levels use the same texture name, wood, so a cache keyed by name alone would still give
    // 1024 here.
    EXPECT_EQ(scene.TextureWidth(), 512);  // High's own copy, not Ultra's cached under the name
    EXPECT_EQ(scene.world.Preferences().GetInt("GraphicsQuality", -1), 1);
}

TEST(GraphicsQualityManager, TheSameLevelOrABadIndexChangesNothing) {
    QualityScene scene;
    scene.world.Step(1 / 60.0f);
    // Kept to compare the texture itself after both calls, not just its path or size.
    const auto before = scene.renderer->GetMaterial().MainTexture();
    Log::Capture log;
    scene.manager->ChangeGraphicsQuality(2, true);  // already Standard: not even a texture pass
    scene.manager->ChangeGraphicsQuality(3, true);
    EXPECT_EQ(log.Count("Текстуры обновлены"), 0u);
    EXPECT_TRUE(log.Contains("Некорректный индекс уровня графики.", LogLevel::Warning));
    EXPECT_EQ(scene.renderer->GetMaterial().MainTexture(), before);
    // Starting at level 2 without a stored choice writes nothing, and neither ignored call adds
    // the key.
    EXPECT_FALSE(scene.world.Preferences().HasKey("GraphicsQuality"));
}

TEST(AOController, AmbientOcclusionIsOnForUltraAndHighOnly) {
    for (const auto& [level, on] : {std::pair{0, true}, std::pair{1, true}, std::pair{2, false}}) {
        World world = MakeWorld();
        // No quality manager exists in this world; the controller takes the level from the stored
        // preference.
        world.Preferences().SetInt("GraphicsQuality", level);
        SceneObject& camera = world.CreateObject("Camera");
        PostProcess& post = camera.AddComponent<PostProcess>();
        // Starts at the opposite of the expected value, so a controller that did nothing would
        // fail in all three cases.
        post.ambientOcclusion = !on;
        camera.AddComponent<AOController>();
        world.Step(1 / 60.0f);
        EXPECT_EQ(post.ambientOcclusion, on) << level;
    }
}

// The two slopes meet at 0.4, where both give 0, so the exposure does not jump there. The default
// 0.6 gives 2.5 × 0.2 = 0.5.
TEST(BrightnessController, TheSliderShiftsTheExposureAndIsStored) {
    // 1.25 × v − 0.5 up to 0.4, then 2.5 × (v − 0.4).
    struct Case {
        float value, exposure;
    } const cases[] = {{0, -0.5f}, {0.4f, 0}, {0.6f, 0.5f}, {1, 1.5f}};
    World world = MakeWorld();
    SceneObject& camera = world.CreateObject("Camera");
    PostProcess& post = camera.AddComponent<PostProcess>();
    Slider& slider = world.CreateObject("Slider").AddComponent<Slider>();
    BrightnessController& brightness = world.CreateObject("Brightness").AddComponent<BrightnessController>();
    // Both references are set before the first frame, in which the controller moves the slider to
    // the brightness and sets the exposure.
    brightness.volume = &post;
    brightness.brightnessSlider = &slider;
    world.Step(1 / 60.0f);
    EXPECT_FLOAT_EQ(post.exposure, 0.5f);  // the default 0.6
    EXPECT_FLOAT_EQ(slider.value, 0.6f);
    for (const Case& c : cases) {
        // No frame runs after this: the slider's change must reach the exposure and the
        // preferences within the call.
        slider.SetValue(c.value);
        EXPECT_NEAR(post.exposure, c.exposure, 1e-6f) << c.value;
        EXPECT_FLOAT_EQ(world.Preferences().GetFloat("Brightness", -1), c.value);
    }
}

}  // namespace
}  // namespace lk
