// The main menu: the terms window of a first launch, the one-press play button on its way to the
// loading screen, the one persistent interface, and the reset of every preference.
#include <gtest/gtest.h>

#include "engine/animation.h"
#include "game/flow/main_menu_controller.h"
#include "game/flow/persist_ui.h"
#include "game/flow/preferences_resetter.h"
#include "tests/support/launch.h"
#include "tests/support/temp_folder.h"

namespace lk::test {
namespace {

constexpr const char* kTerms = "MainMenuCanvas/TermsWindow";
constexpr const char* kAccept = "MainMenuCanvas/TermsWindow/Panel/AcceptButton";
constexpr const char* kMenu = "MainMenuCanvas/Menu";
constexpr const char* kPlay = "MainMenuCanvas/Menu/PlayButton";

/// A launch of the main menu with the terms already accepted, so the menu is up.
struct MenuUp : Launch {
    explicit MenuUp(const std::string& preferencesPath) : Launch(preferencesPath) {
        world.Preferences().SetInt("TermsAccepted", 1);
        Load("MainMenu");
        Step();
    }
};

TEST(Terms, AreShownOnTheFirstLaunchOnlyAndTheAcceptanceIsSavedAtOnce) {
    TempFolder temp;
    const std::string prefs = temp.File("prefs");
    {
        Launch first(prefs);
        first.Load("MainMenu");
        first.Step();
        EXPECT_TRUE(first.Shown(kTerms));
        EXPECT_FALSE(first.Shown(kMenu));
        first.Tap(kAccept);
        EXPECT_FALSE(first.Shown(kTerms));
        EXPECT_TRUE(first.Shown(kMenu));
        // On disk before this launch ends: a crash right after Accept keeps it.
        EXPECT_EQ(PreferenceStore(prefs).GetInt("TermsAccepted"), 1);
    }
    Launch second(prefs);
    second.Load("MainMenu");
    second.Step();
    EXPECT_FALSE(second.Shown(kTerms));
    EXPECT_TRUE(second.Shown(kMenu));
}

TEST(PlayButton, ASecondPressStartsNoSecondAnimationNorLoad) {
    TempFolder temp;
    MenuUp menu(temp.File("prefs"));
    auto& controller = menu.Get<MainMenuController>(kPlay);
    auto& animator = menu.Get<Animator>(kPlay);
    menu.Tap(kPlay);
    ASSERT_TRUE(controller.isButtonPressed);
    EXPECT_FALSE(menu.Get<Button>(kPlay).interactable);
    EXPECT_FALSE(menu.Get<Button>("MainMenuCanvas/Menu/ModeButton").interactable);
    menu.Step(10);
    const double pressedSince = animator.GetCurrentStateInfo(0).normalizedTime;
    ASSERT_TRUE(animator.GetCurrentStateInfo(0).IsName("Pressed"));
    // A press on the locked button, and a call as a content binding would make it.
    menu.Tap(kPlay);
    controller.OnPlayButtonClick();
    menu.Step();
    EXPECT_GT(animator.GetCurrentStateInfo(0).normalizedTime, pressedSince) << "the animation restarted";
    // The clip lasts 0.7 s and its end event leads on 0.5 s later: about 72 frames from the
    // press. A second scene change would show as a second load of the loading screen.
    Log::Capture log;
    EXPECT_GT(menu.StepUntilScene("LoadingScreen", 120), 0);
    int loads = 0;
    for (const Log::Line& line : log.Lines())
        loads += line.message == "Animation ended, loading scene...";
    EXPECT_EQ(loads, 1);
}

// The play button's way out when its animation cannot say it has ended: none, or no end event.
TEST(PlayButton, WithoutAnAnimatorOrItsEndEventTheMenuStillLeadsToLoading) {
    struct Case {
        const char* what;
        bool removeAnimator;
        float timeout;
        int atMostFrames;  // from the press
    };
    // No animator: 0.5 s, 30 frames. No end event: the 1 s time-out, then 0.5 s: 90 frames.
    const Case cases[] = {{"no animator", true, 2, 32}, {"no end event", false, 1, 92}};
    for (const Case& c : cases) {
        TempFolder temp;
        MenuUp menu(temp.File("prefs"));
        auto& controller = menu.Get<MainMenuController>(kPlay);
        controller.animationTimeout = c.timeout;
        if (c.removeAnimator)
            controller.buttonAnimator = nullptr;
        else
            menu.Get<Animator>(kPlay).SetController(nullptr);
        menu.Tap(kPlay);
        const int frames = menu.StepUntilScene("LoadingScreen", 200);
        EXPECT_GT(frames, 0) << c.what;
        EXPECT_LE(frames, c.atMostFrames) << c.what;
    }
}

TEST(PersistentUI, ThreeVisitsOfTheMenuLeaveOneCopy) {
    TempFolder temp;
    MenuUp menu(temp.File("prefs"));
    SceneObject* first = &menu.Find("PersistentUI");
    for (int visit = 2; visit <= 3; ++visit) {
        menu.Load("tests/content/flow/next_scene.yaml");
        menu.Step();
        menu.Load("MainMenu");
        menu.Step();
    }
    std::vector<PersistUI*> copies;
    menu.world.FindObjectsOfType(copies, true);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(&copies[0]->Object(), first) << "the first copy is the one kept";
    EXPECT_EQ(PersistUI::Instance.Get(), copies[0]);
}

TEST(PreferencesResetter, EmptiesTheStoreOnDiskSoTheNextLaunchIsAFirstOne) {
    TempFolder temp;
    const std::string prefs = temp.File("prefs");
    {
        MenuUp menu(prefs);
        PreferenceStore& store = menu.world.Preferences();
        store.SetInt("GameMode", 4);
        store.SetInt("TutorialCompleted", 1);
        store.Save();
        menu.Get<PreferencesResetter>("MainMenuCanvas").ResetPreferences();
        const PreferenceStore onDisk(prefs);
        for (const char* key : {"GameMode", "TutorialCompleted", "TermsAccepted", "SelectedLanguage"})
            EXPECT_FALSE(onDisk.HasKey(key)) << key;
    }
    Launch next(prefs);
    next.Load("MainMenu");
    next.Step();
    EXPECT_TRUE(next.Shown(kTerms));
}

}  // namespace
}  // namespace lk::test
