// The loading screen: a tip in the current language, the bar that fills no faster than 0.5 a
// second behind the real load, and the continue text that only a finished load shows.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/flow/loading_screen_controller.h"
#include "game/settings/localization_manager.h"
#include "tests/support/launch.h"
#include "tests/support/temp_folder.h"

namespace lk::test {
namespace {

constexpr const char* kCanvas = "LoadingCanvas";
constexpr const char* kSmallScene = "tests/content/flow/next_scene.yaml";  // loads in a frame

bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

TEST(LoadingScreen, ShowsATipOfTheCurrentLanguageAndEnglishOnlyForEnglish) {
    struct Case {
        const char* locale;
        bool withManager;
        bool english;
    };
    // The manager chooses from the system language on a first launch; without one it is Russian.
    const Case cases[] = {
        {"en_US.UTF-8", true, true}, {"ru_RU.UTF-8", true, false}, {"en_US.UTF-8", false, false}};
    for (const Case& c : cases) {
        TempFolder temp;
        Launch launch(temp.File("prefs"), c.locale);
        launch.Load("LoadingScreen");
        if (!c.withManager)
            launch.world.Destroy(LocalizationManager::Instance->Object());
        auto& controller = launch.Get<LoadingScreenController>(kCanvas);
        controller.sceneToLoad = kSmallScene;
        ASSERT_GE(controller.engTips.size(), 10u);
        ASSERT_EQ(controller.rusTips.size(), controller.engTips.size());
        launch.Step();
        const std::string& tip = launch.Get<Text>("LoadingCanvas/Tip").text;
        EXPECT_TRUE(Contains(c.english ? controller.engTips : controller.rusTips, tip))
            << c.locale << " " << tip;
        EXPECT_NE(launch.Get<Image>("LoadingCanvas/Picture").sprite.data, nullptr) << "a picture is drawn";
    }
}

TEST(LoadingScreen, TheContinueTextWaitsForTheFullBarAndOnlyThenAPressEnters) {
    TempFolder temp;
    Launch launch(temp.File("prefs"));
    launch.world.GetTime().timeScale = 0;  // as a game left through its pause menu would leave it
    launch.Load("LoadingScreen");
    EXPECT_EQ(launch.world.GetTime().timeScale, 1);
    launch.Get<LoadingScreenController>(kCanvas).sceneToLoad = kSmallScene;
    const Slider& bar = launch.Get<Slider>("LoadingCanvas/Bar");
    SceneObject& continueText = launch.Find("LoadingCanvas/Continue");

    // 1.5 s before the load starts (90 frames), then the bar at 0.5 a second: 2 s, 120 frames,
    // however fast the scene itself loads. Frame times are floats, so allow a frame or two.
    int fullAt = -1, shownAt = -1;
    for (int frame = 1; frame <= 260 && shownAt < 0; ++frame) {
        launch.Step();
        if (fullAt < 0 && bar.Value() >= 1)
            fullAt = frame;
        if (continueText.ActiveSelf())
            shownAt = frame;
        if (frame == 150) {  // a key during the load does not enter early
            launch.world.GetInput().Queue({InputEvent::Kind::KeyDown, 0, {}, "Space"});
            launch.world.GetInput().Queue({InputEvent::Kind::KeyUp, 0, {}, "Space"});
        }
    }
    EXPECT_GE(fullAt, 209);
    EXPECT_LE(fullAt, 213);
    // The bar's own sequence ends a frame after it fills, and hands back to the load's a frame on.
    EXPECT_GT(shownAt, fullAt);
    EXPECT_LE(shownAt, fullAt + 2) << "the text follows the full bar at once";
    launch.Step(30);
    EXPECT_EQ(launch.world.ActiveScene().path, "LoadingScreen") << "nobody pressed yet";

    launch.Tap("LoadingCanvas/Continue");
    launch.Step();
    EXPECT_EQ(launch.world.ActiveScene().path, kSmallScene);
}

}  // namespace
}  // namespace lk::test
