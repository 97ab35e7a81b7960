// The main menu's settings window, played by touch: opening and closing it, a bad stored render
// scale, and justified information texts across a language switch.
#include <gtest/gtest.h>

#include "engine/render.h"
#include "game/settings/localized_text.h"
#include "game/settings/resolution_settings.h"
#include "tests/game/settings/launch.h"

namespace lk::test {
namespace {

constexpr const char* kWindow = "SettingsWindow/Panel/SafeArea/Window";

TEST(SettingsWindow, TheMenusButtonOpensItOverTheMenuAndCloseBringsTheMenuBack) {
    Launch launch(FreshPreferencesPath(), "en_US.UTF-8");
    launch.Load("tests/content/settings/settings_window_scene.yaml");
    launch.Step();
    SceneObject& menu = launch.Find("MainMenuCanvas/Menu");
    SceneObject& panel = launch.Find("SettingsWindow/Panel");
    ASSERT_FALSE(panel.ActiveSelf());  // hidden until asked for

    launch.Tap("MainMenuCanvas/Menu/SettingsButton");
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_FALSE(menu.ActiveSelf());
    EXPECT_TRUE(launch.Get<AudioSource>("SettingsWindow").IsPlaying());  // the click
    launch.Step();  // the window's controls start once it is shown
    EXPECT_TRUE(
        launch.Get<ResolutionSettings>(std::string(kWindow) + "/SettingsPage/Resolution").isInitialized);

    launch.Tap(std::string(kWindow) + "/Close");
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_TRUE(menu.ActiveSelf());
}

TEST(SettingsWindow, AStoredRenderScaleOutOfRangeIsNotClampedIntoTheLastOption) {
    const std::string prefs = FreshPreferencesPath();
    Launch launch(prefs, "en_US.UTF-8");
    launch.world.Preferences().SetInt("ResolutionSetting", 5);
    Log::Capture log;
    launch.Load("tests/content/settings/settings_window_scene.yaml");
    launch.Step();
    launch.Tap("MainMenuCanvas/Menu/SettingsButton");
    launch.Step();
    const std::string chooser = std::string(kWindow) + "/SettingsPage/Resolution";
    // Once by the scene's manager and once by the window's chooser; nothing else.
    EXPECT_EQ(log.Count("Invalid resolution option: 5"), 2u);
    EXPECT_EQ(log.Count("Applying Resolution"), 0u);
    EXPECT_EQ(launch.Get<Dropdown>(chooser).value, 0);  // untouched, not clamped to 2
    EXPECT_EQ(launch.world.Preferences().GetInt("ResolutionSetting", -1), 5);
    EXPECT_FALSE(launch.world.GetService<Graphics>().HasRenderResolution());
}

TEST(SettingsWindow, TheCaptionsSwitchIsOffByDefaultAndStoresEveryChange) {
    const std::string prefs = FreshPreferencesPath();
    const std::string row = std::string(kWindow) + "/SettingsPage/Captions";
    {
        Launch launch(prefs, "ru_RU.UTF-8");
        launch.Load("tests/content/settings/settings_window_scene.yaml");
        launch.Step();
        launch.Tap("MainMenuCanvas/Menu/SettingsButton");
        launch.Step();
        EXPECT_EQ(launch.TextOf(std::string(kWindow) + "/SettingsPage/CaptionsLabel"), "Субтитры");
        Toggle& toggle = launch.Get<Toggle>(row);
        EXPECT_FALSE(toggle.isOn);
        launch.Tap(row);
        EXPECT_TRUE(toggle.isOn);
        EXPECT_EQ(PreferenceStore(prefs).GetInt("Captions", 0), 1) << "saved at once";
        EXPECT_TRUE(launch.Get<AudioSource>("SettingsWindow").IsPlaying());  // the click
        LocalizationManager::Instance->SetLanguage("en");
        EXPECT_EQ(launch.TextOf(std::string(kWindow) + "/SettingsPage/CaptionsLabel"), "Captions");
    }
    Launch again(prefs, "ru_RU.UTF-8");
    again.Load("tests/content/settings/settings_window_scene.yaml");
    again.Step();
    again.Tap("MainMenuCanvas/Menu/SettingsButton");
    again.Step();
    EXPECT_TRUE(again.Get<Toggle>(row).isOn) << "the next launch shows it on";
    again.Tap(row);
    EXPECT_EQ(PreferenceStore(prefs).GetInt("Captions", 1), 0);
}

// The reach dot's switch shares the captions' row: each tap lands on its own switch, and the
// dot's choice is stored at once, off until chosen.
TEST(SettingsWindow, TheReachDotSwitchIsOffByDefaultAndSitsBesideTheCaptions) {
    const std::string prefs = FreshPreferencesPath();
    const std::string page = std::string(kWindow) + "/SettingsPage/";
    Launch launch(prefs, "ru_RU.UTF-8");
    launch.Load("tests/content/settings/settings_window_scene.yaml");
    launch.Step();
    launch.Tap("MainMenuCanvas/Menu/SettingsButton");
    launch.Step();
    EXPECT_EQ(launch.TextOf(page + "ReachCueLabel"), "Точка досягаемости");
    Toggle& dot = launch.Get<Toggle>(page + "ReachCue");
    Toggle& captions = launch.Get<Toggle>(page + "Captions");
    EXPECT_FALSE(dot.isOn);
    launch.Tap(page + "ReachCue");
    EXPECT_TRUE(dot.isOn);
    EXPECT_FALSE(captions.isOn);
    EXPECT_EQ(PreferenceStore(prefs).GetInt("ReachCue", 0), 1) << "saved at once";
    launch.Tap(page + "Captions");
    EXPECT_TRUE(captions.isOn);
    EXPECT_TRUE(dot.isOn);
    launch.Tap(page + "ReachCue");
    EXPECT_EQ(PreferenceStore(prefs).GetInt("ReachCue", 1), 0);
    LocalizationManager::Instance->SetLanguage("en");
    EXPECT_EQ(launch.TextOf(page + "ReachCueLabel"), "Reach dot");
}

// The text with every run of spaces and line feeds made one space.
std::string Words(const std::string& text) {
    std::string words;
    for (char c : text) {
        const bool gap = c == ' ' || c == '\n';
        if (gap && (words.empty() || words.back() == ' '))
            continue;
        words.push_back(gap ? ' ' : c);
    }
    if (!words.empty() && words.back() == ' ')
        words.pop_back();
    return words;
}

TEST(SettingsWindow, InformationTextsAreJustifiedAgainInTheNewLanguage) {
    Launch launch(FreshPreferencesPath(), "en_US.UTF-8");
    launch.Load("tests/content/settings/settings_window_scene.yaml");
    launch.Step();
    launch.Tap("MainMenuCanvas/Menu/SettingsButton");
    launch.Tap(std::string(kWindow) + "/InformationTab");
    launch.Step();  // the information page starts
    launch.Get<Toggle>(std::string(kWindow) + "/InformationPage/Topics/Item0").SetIsOn(true);
    launch.Step();  // the topic's text is shown, and justified as it starts
    const std::string path = std::string(kWindow) + "/InformationPage/Description0/Text";
    ASSERT_TRUE(launch.Find(path).ActiveInHierarchy());
    const LocalizedText& localized = launch.Get<LocalizedText>(path);
    for (const char* language : {"en", "ru"}) {
        LocalizationManager::Instance->SetLanguage(language);
        const std::string& shown = launch.TextOf(path);
        const std::string& raw = std::string(language) == "ru" ? localized.rusText : localized.engText;
        EXPECT_EQ(Words(shown), Words(raw)) << language;  // the same words, in the new language
        // Several lines, each ended by a line feed; a spread line has a run of spaces, and the
        // paragraph's last line is not spread.
        const size_t lastBreak = shown.rfind('\n', shown.size() - 2);
        ASSERT_NE(lastBreak, std::string::npos) << language;
        EXPECT_EQ(shown.substr(lastBreak + 1).find("  "), std::string::npos) << language;
        EXPECT_EQ(shown.back(), '\n') << language;
    }
}

}  // namespace
}  // namespace lk::test
