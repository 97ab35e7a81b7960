// The localization manager: choosing, storing and switching the language, one manager per game.
#include <gtest/gtest.h>

#include "game/settings/localized_dropdown.h"
#include "game/settings/localized_text.h"
#include "tests/game/settings/launch.h"

namespace lk::test {
namespace {

TEST(LocalizationManager, FirstLaunchTakesTheSystemLanguageAndStoresIt) {
    struct Case {
        const char* systemLocale;
        const char* language;
    };
    // Only a Russian system gives Russian; every other language, and none at all, gives English.
    const Case cases[] = {{"ru_RU.UTF-8", "ru"},
                          {"ru_UA.UTF-8", "ru"},
                          {"en_US.UTF-8", "en"},
                          {"de_DE.UTF-8", "en"},
                          {"uk_UA.UTF-8", "en"},
                          {"C", "en"},
                          {"", "en"}};
    for (const Case& c : cases) {
        const std::string path = FreshPreferencesPath();
        {
            Launch launch(path, c.systemLocale);
            LocalizationManager& manager = AddManager(launch);
            EXPECT_EQ(LocalizationManager::Instance, &manager) << c.systemLocale;
            EXPECT_EQ(manager.CurrentLanguage(), c.language) << c.systemLocale;
            EXPECT_FALSE(launch.world.Preferences().HasUnsavedChanges())
                << "saved at once: " << c.systemLocale;
        }
        EXPECT_EQ(PreferenceStore(path).GetString("SelectedLanguage"), c.language) << c.systemLocale;
    }
}

TEST(LocalizationManager, TheStoredChoiceWinsOverTheSystemOnTheNextLaunch) {
    const std::string path = FreshPreferencesPath();
    {
        Launch first(path, "ru_RU.UTF-8");
        AddManager(first).SetLanguage("en");
    }
    Launch second(path, "ru_RU.UTF-8");  // the system is still Russian
    EXPECT_EQ(AddManager(second).CurrentLanguage(), "en");
}

TEST(LocalizationManager, AStoredValueThatIsNoLanguageIsChosenAgain) {
    // A damaged or hand-edited file must not leave the game between languages.
    for (const char* stored : {"de", "", "RU"}) {
        const std::string path = FreshPreferencesPath();
        {
            PreferenceStore preferences(path);
            preferences.SetString("SelectedLanguage", stored);
            preferences.Save();
        }
        Log::Capture log;
        Launch launch(path, "ru_RU.UTF-8");
        EXPECT_EQ(AddManager(launch).CurrentLanguage(), "ru") << stored;
        EXPECT_EQ(launch.world.Preferences().GetString("SelectedLanguage"), "ru") << stored;
        EXPECT_TRUE(log.Contains("choosing from the system", LogLevel::Warning)) << stored;
    }
}

TEST(LocalizationManager, SetLanguageStoresRaisesOnceAndIgnoresTheCurrentOrAnUnknownCode) {
    const std::string path = FreshPreferencesPath();
    Launch launch(path, "en_GB.UTF-8");
    LocalizationManager& manager = AddManager(launch);
    std::vector<std::string> raised;
    manager.OnLanguageChanged.Subscribe([&](const std::string& language) { raised.push_back(language); });

    manager.SetLanguage("en");  // already current
    EXPECT_TRUE(raised.empty());

    manager.SetLanguage("ru");
    EXPECT_EQ(manager.CurrentLanguage(), "ru");
    EXPECT_EQ(raised, std::vector<std::string>{"ru"});
    EXPECT_EQ(PreferenceStore(path).GetString("SelectedLanguage"), "ru");  // on disk, not only in memory

    Log::Capture log;
    manager.SetLanguage("fr");
    EXPECT_EQ(manager.CurrentLanguage(), "ru");
    EXPECT_EQ(raised.size(), 1u);
    EXPECT_TRUE(log.Contains("SetLanguage('fr') ignored", LogLevel::Warning));
}

TEST(LocalizationManager, ALaterCopyDestroysItsOwnObjectAndTheFirstSurvivesSceneLoads) {
    Launch launch(FreshPreferencesPath(), "ru_RU.UTF-8");
    launch.Load("tests/content/settings/language_sets.yaml");
    LocalizationManager* first = LocalizationManager::Instance.Get();
    ASSERT_NE(first, nullptr);
    first->SetLanguage("en");

    launch.Load("tests/content/settings/language_sets.yaml");  // the same scene again brings a second manager
    launch.world.Step(1.0f / 60.0f);  // its destruction is carried out at the end of a frame
    std::vector<LocalizationManager*> managers;
    launch.world.FindObjectsOfType(managers, true);
    EXPECT_EQ(managers, std::vector<LocalizationManager*>{first});
    EXPECT_EQ(LocalizationManager::Instance, first);
    EXPECT_EQ(first->CurrentLanguage(), "en");  // the copy did not load the language again
}

TEST(LocalizationManager, ElementsRegisterOnceInOrderAndDestroyedOnesAreSkipped) {
    Launch launch(FreshPreferencesPath(), "ru_RU.UTF-8");
    // One text comes before the manager, as it may in the first scene of the game.
    LocalizedText& early = launch.world.CreateObject("Early").AddComponent<LocalizedText>();
    LocalizationManager& manager = AddManager(launch);
    LocalizedText& late = launch.world.CreateObject("Late").AddComponent<LocalizedText>();
    SceneObject& doomed = launch.world.CreateObject("Doomed");
    LocalizedText& doomedText = doomed.AddComponent<LocalizedText>();
    doomed.AddComponent<Dropdown>();
    doomed.AddComponent<LocalizedDropdown>();
    manager.Register(&late);  // again: ignored
    ASSERT_EQ(manager.localizedTexts.size(), 3u);
    EXPECT_EQ(manager.localizedTexts[0], &early);
    EXPECT_EQ(manager.localizedTexts[1], &late);
    EXPECT_EQ(manager.localizedTexts[2], &doomedText);
    EXPECT_EQ(manager.localizedDropdowns.size(), 1u);

    launch.world.Destroy(doomed);
    launch.world.Step(1.0f / 60.0f);
    manager.SetLanguage("en");  // walks past the destroyed entries without touching them
    EXPECT_FALSE(manager.localizedTexts[2]);
    EXPECT_FALSE(manager.localizedDropdowns[0]);
}

}  // namespace
}  // namespace lk::test
