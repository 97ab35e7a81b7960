// Object sets per language: only the current language's set is shown.
#include <gtest/gtest.h>

#include "game/settings/localized_ui_manager.h"
#include "tests/game/settings/launch.h"

namespace lk::test {
namespace {

// Which of the four panels of language_sets.yaml are active, in the order HelpEn, CreditsEn,
// HelpRu, CreditsRu.
std::vector<bool> Shown(Launch& launch) {
    std::vector<bool> shown;
    // The order matters: the result is compared by position with kEnglish and kRussian, so a name
    // moved here must move there too.
    for (const char* name : {"Panels/HelpEn", "Panels/CreditsEn", "Panels/HelpRu", "Panels/CreditsRu"})
        shown.push_back(launch.Find(name).ActiveSelf());
    return shown;
}

const std::vector<bool> kEnglish = {true, true, false, false};
const std::vector<bool> kRussian = {false, false, true, true};

TEST(LocalizedUIManager, ShowsTheCurrentSetAtStartAndFollowsEverySwitch) {
    Launch launch(FreshPreferencesPath(), "ru_RU.UTF-8");
    launch.Load("tests/content/settings/language_sets.yaml");
    // Loading alone leaves all four panels active, so the hiding checked after the next step is
    // the manager's own work.
    EXPECT_EQ(Shown(launch), std::vector<bool>(4, true)) << "nothing changes before the first frame";
    launch.world.Step(1.0f / 60.0f);
    EXPECT_EQ(Shown(launch), kRussian);
    // No step follows the switch: the manager has to change the panels inside SetLanguage, not on
    // the next frame.
    LocalizationManager::Instance->SetLanguage("en");
    EXPECT_EQ(Shown(launch), kEnglish);
    LocalizationManager::Instance->SetLanguage("ru");
    EXPECT_EQ(Shown(launch), kRussian);
}

TEST(LocalizedUIManager, ADisabledSetManagerIgnoresSwitchesUntilEnabledAgain) {
    Launch launch(FreshPreferencesPath(), "ru_RU.UTF-8");
    launch.Load("tests/content/settings/language_sets.yaml");
    launch.world.Step(1.0f / 60.0f);
    auto* sets = launch.Find("Panels").GetComponent<LocalizedUIManager>();
    sets->SetEnabled(false);
    LocalizationManager::Instance->SetLanguage("en");
    EXPECT_EQ(Shown(launch), kRussian);
    sets->SetEnabled(true);
    // The language is already "en" here, set while the manager was disabled. Going to "ru" first
    // makes the last call a real change that the enabled manager must follow.
    LocalizationManager::Instance->SetLanguage("ru");
    LocalizationManager::Instance->SetLanguage("en");
    EXPECT_EQ(Shown(launch), kEnglish);
}

TEST(LocalizedUIManager, UnknownCodesShowNeitherSetAndMissingObjectsAreSkipped) {
    Launch launch(FreshPreferencesPath(), "en_US.UTF-8");
    launch.Load("tests/content/settings/language_sets.yaml");
    auto* sets = launch.Find("Panels").GetComponent<LocalizedUIManager>();
    // This leaves the Russian set with an entry whose object is gone. Shown looks up all four
    // panels by name, so the checks below ask for the remaining ones singly.
    launch.world.Destroy(launch.Find("Panels/CreditsRu"));
    sets->UpdateUIForLanguage("de");
    EXPECT_FALSE(launch.Find("Panels/HelpEn").ActiveSelf());
    EXPECT_FALSE(launch.Find("Panels/HelpRu").ActiveSelf());
    // The walk over the Russian set meets the destroyed entry and must still activate HelpRu.
    sets->UpdateUIForLanguage("ru");
    EXPECT_TRUE(launch.Find("Panels/HelpRu").ActiveSelf());
}

}  // namespace
}  // namespace lk::test
