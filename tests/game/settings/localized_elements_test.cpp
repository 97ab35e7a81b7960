// Localized texts and dropdowns on a settings screen: the language shown at the first launch, and
// a switch reaching every registered element at once.
#include <gtest/gtest.h>

#include <fstream>

#include "game/settings/localized_dropdown.h"
#include "game/settings/localized_text.h"
#include "tests/game/settings/launch.h"

namespace lk::test {
namespace {

// The localized texts of settings_screen.yaml that are active from the start, in both languages.
struct Expected {
    const char* path;
    const char* russian;
    const char* english;
};
const Expected kTexts[] = {
    {"Canvas/Title", "<b>Настройки</b>", "<b>Settings</b>"},
    {"Canvas/Message", "Инвентарь полон", "Inventory is full"},
    {"Canvas/VolumeLabel", "Громкость", "Volume"},  // its LocalizedText is switched off
    {"Canvas/QualityLabel", "Качество графики", "Graphics quality"},
    {"Canvas/ResolutionLabel", "Разрешение", "Resolution"},
    {"Canvas/LanguageLabel", "Язык", "Language"},
};

// What the screen shows in one language, element by element, to compare as a whole.
std::vector<std::string> Screen(Launch& launch) {
    std::vector<std::string> shown;
    for (const Expected& e : kTexts)
        shown.push_back(launch.TextOf(e.path));
    const Dropdown& quality = launch.Get<Dropdown>("Canvas/Quality");
    shown.insert(shown.end(), quality.options.begin(), quality.options.end());
    shown.push_back(launch.TextOf("Canvas/Quality/Label"));
    shown.push_back(launch.TextOf("Canvas/Resolution/Label"));
    return shown;
}

std::vector<std::string> ScreenIn(bool russian) {
    std::vector<std::string> shown;
    for (const Expected& e : kTexts)
        shown.push_back(russian ? e.russian : e.english);
    // Two of the three quality options have localized labels; the third keeps the scene's. The
    // caption shows the chosen option (value 1), and the empty dropdown its placeholder.
    if (russian) {
        shown.insert(shown.end(), {"Ультра", "Высокое", "Standard", "Высокое", "Выберите разрешение"});
    } else {
        shown.insert(shown.end(), {"Ultra", "High", "Standard", "High", "Choose a resolution"});
    }
    return shown;
}

TEST(LocalizedElements, TheFirstLaunchShowsEveryTextInTheSystemsLanguage) {
    const std::pair<const char*, bool> cases[] = {
        {"ru_RU.UTF-8", true}, {"en_US.UTF-8", false}, {"fr_FR", false}};
    for (const auto& [locale, russian] : cases) {
        Launch launch(FreshPreferencesPath(), locale);
        launch.Load("tests/content/settings/settings_screen.yaml");
        EXPECT_EQ(Screen(launch), ScreenIn(russian)) << locale;
    }
}

TEST(LocalizedElements, ASwitchUpdatesEveryRegisteredElementAtOnceHiddenOnesToo) {
    Launch launch(FreshPreferencesPath(), "ru_RU.UTF-8");
    launch.Load("tests/content/settings/settings_screen.yaml");
    launch.Step();
    launch.Find("Canvas/Message").SetActive(false);  // a message that went away after it was shown
    std::vector<std::string> atTheEvent;
    LocalizationManager::Instance->OnLanguageChanged.Subscribe(
        [&](const std::string&) { atTheEvent = Screen(launch); });

    LocalizationManager::Instance->SetLanguage("en");
    // In the same call, before any frame runs, and already when the event is raised.
    EXPECT_EQ(Screen(launch), ScreenIn(false));
    EXPECT_EQ(atTheEvent, ScreenIn(false));

    // The hint was inactive from the start: it takes the language when it first shows.
    EXPECT_EQ(launch.TextOf("Canvas/Hint"), "(hint)");
    launch.Find("Canvas/Hint").SetActive(true);
    EXPECT_EQ(launch.TextOf("Canvas/Hint"), "Tap an item to pick it up");
    LocalizationManager::Instance->SetLanguage("ru");
    EXPECT_EQ(launch.TextOf("Canvas/Hint"), "Нажмите на предмет, чтобы подобрать его");
    EXPECT_EQ(Screen(launch), ScreenIn(true));
}

TEST(LocalizedElements, ElementsDestroyedBeforeASwitchAreSkipped) {
    Launch launch(FreshPreferencesPath(), "ru_RU.UTF-8");
    launch.Load("tests/content/settings/settings_screen.yaml");
    launch.Step();
    launch.world.Destroy(launch.Find("Canvas/Title"));
    launch.world.Destroy(launch.Find("Canvas/Quality"));
    launch.Step();  // their memory is gone now
    // Destroyed in the frame of the switch: still in memory, already read as destroyed.
    const Text& message = launch.Get<Text>("Canvas/Message");
    launch.world.Destroy(launch.Find("Canvas/Message"));
    launch.world.Destroy(launch.Find("Canvas/Resolution"));

    LocalizationManager::Instance->SetLanguage("en");
    EXPECT_EQ(launch.TextOf("Canvas/LanguageLabel"), "Language");
    EXPECT_EQ(message.text, "Инвентарь полон");  // left as it was

    // A scene load destroys them all; the manager survives it and switches without them.
    launch.Load("tests/content/settings/language_sets.yaml");
    LocalizationManager::Instance->SetLanguage("ru");
    EXPECT_EQ(LocalizationManager::Instance->CurrentLanguage(), "ru");
}

TEST(LocalizedElements, WithoutAManagerTextsKeepTheirSceneText) {
    Launch launch(FreshPreferencesPath(), "ru_RU.UTF-8");
    SceneObject& object = launch.world.CreateObject("Label");
    Text& text = object.AddComponent<Text>();
    text.text = "scene text";
    LocalizedText& localized = object.AddComponent<LocalizedText>();
    localized.rusText = "русский";
    EXPECT_EQ(text.text, "scene text");
    localized.UpdateText("ru");  // bound to its text all the same
    EXPECT_EQ(text.text, "русский");
}

TEST(LocalizedElements, ALocalizedDropdownWithoutADropdownSaysSo) {
    Launch launch(FreshPreferencesPath(), "ru_RU.UTF-8");
    LocalizationManager& manager = AddManager(launch);
    Log::Capture log;
    launch.world.CreateObject("Lonely").AddComponent<LocalizedDropdown>();
    EXPECT_TRUE(
        log.Contains("LocalizedDropdown должен быть назначен к Dropdown компоненту.", LogLevel::Error));
    EXPECT_TRUE(manager.localizedDropdowns.empty());
    manager.SetLanguage("en");  // and nothing breaks
}

TEST(LocalizedElements, DropdownOptionsAreRussianEnglishPairsInContent) {
    const std::string path = FreshPreferencesPath() + ".yaml";
    std::ofstream(path) << "objects:\n"
                           "  - template: localization/localization_manager.yaml\n"
                           "  - name: D\n"
                           "    components:\n"
                           "      - {type: Dropdown, options: [a, b, c]}\n"
                           "      - {type: LocalizedDropdown, options: [Один, One, Два, Two, Три]}\n";
    Log::Capture log;
    Launch launch(FreshPreferencesPath(), "en_US.UTF-8");
    std::string error;
    ASSERT_TRUE(launch.world.LoadSceneNow(path, error)) << error;
    const auto& options = launch.Get<LocalizedDropdown>("D").options;
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[1].rusText, "Два");
    EXPECT_EQ(options[1].engText, "Two");
    // The string left without a partner is ignored, with a warning; its option keeps its label.
    EXPECT_TRUE(log.Contains("'Три' is ignored", LogLevel::Warning));
    EXPECT_EQ(launch.Get<Dropdown>("D").options, (std::vector<std::string>{"One", "Two", "c"}));
}

}  // namespace
}  // namespace lk::test
