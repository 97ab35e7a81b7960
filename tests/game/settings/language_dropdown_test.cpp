// The language chooser: it shows the current language, switches on a pick, and clicks.
#include <gtest/gtest.h>

#include "game/settings/language_dropdown.h"
#include "tests/game/settings/launch.h"

namespace lk::test {
namespace {

constexpr const char* kChooser = "Canvas/Language";

TEST(LanguageDropdown, StartsOnTheCurrentLanguageWithoutSwitchingOrClicking) {
    // Option 0 is Russian, option 1 English.
    for (const auto& [locale, option] : {std::pair{"ru_RU.UTF-8", 0}, std::pair{"en_US.UTF-8", 1}}) {
        Launch launch(FreshPreferencesPath(), locale);
        launch.Load("tests/content/settings/settings_screen.yaml");
        int raised = 0;
        LocalizationManager::Instance->OnLanguageChanged.Subscribe([&](const std::string&) { ++raised; });
        launch.Step();  // the chooser starts
        EXPECT_EQ(launch.Get<Dropdown>(kChooser).value, option) << locale;
        EXPECT_TRUE(launch.Get<LanguageDropdown>(kChooser).isInitialized);
        EXPECT_EQ(raised, 0) << locale;
        EXPECT_FALSE(launch.Get<AudioSource>(kChooser).IsPlaying()) << locale;
    }
}

TEST(LanguageDropdown, PickingAnOptionByTouchSwitchesTheGameAndClicks) {
    Launch launch(FreshPreferencesPath(), "ru_RU.UTF-8");
    launch.Load("tests/content/settings/settings_screen.yaml");
    launch.Step();
    AudioSource& source = launch.Get<AudioSource>(kChooser);
    LanguageDropdown& chooser = launch.Get<LanguageDropdown>(kChooser);

    launch.Tap(kChooser);  // opens the list: the tap on the chooser itself clicks
    ASSERT_TRUE(launch.Get<Dropdown>(kChooser).IsExpanded());
    EXPECT_TRUE(source.IsPlaying());
    launch.Step();  // the frame after it opened gives its options their handlers
    EXPECT_TRUE(chooser.listenersAdded);

    source.Stop();
    const std::string english = std::string(kChooser) + "/Dropdown List/Viewport/Content/Item 1: English";
    launch.Tap(english);
    EXPECT_EQ(LocalizationManager::Instance->CurrentLanguage(), "en");
    EXPECT_EQ(launch.TextOf("Canvas/Title"), "<b>Settings</b>");
    EXPECT_TRUE(source.IsPlaying());
    launch.Step();
    EXPECT_FALSE(launch.Get<Dropdown>(kChooser).IsExpanded());
    EXPECT_FALSE(chooser.listenersAdded);  // so the next opening, a new list, gets them again
}

TEST(LanguageDropdown, AnOptionTurnedOnInTheOpenListClicksOnTopOfThePick) {
    Launch launch(FreshPreferencesPath(), "en_US.UTF-8");
    launch.Load("tests/content/settings/settings_screen.yaml");
    launch.Step();
    Audio& audio = launch.world.GetService<Audio>();
    Dropdown& dropdown = launch.Get<Dropdown>(kChooser);
    const std::string content = std::string(kChooser) + "/Dropdown List/Viewport/Content/";

    dropdown.Show();
    launch.Step();  // handlers are given at the end of the frame after the list opened
    ASSERT_EQ(audio.PlayingSounds(), 0);
    launch.Get<Toggle>(content + "Item 0: Русский").SetIsOn(true);
    // The option's own click, then the pick's: the toolkit chooses the item a toggle turns on.
    EXPECT_EQ(audio.PlayingSounds(), 2);
    EXPECT_EQ(LocalizationManager::Instance->CurrentLanguage(), "ru");

    launch.Get<AudioSource>(kChooser).Stop();
    launch.Step();  // the chosen item closed the list; it is gone now
    dropdown.Show();
    launch.Step();  // a new list, whose options get handlers again
    launch.Get<Toggle>(content + "Item 0: Русский").SetIsOn(false);  // the current one: no pick
    EXPECT_EQ(audio.PlayingSounds(), 0) << "an option turned off does not click";
}

TEST(LanguageDropdown, WithoutAManagerItSaysSoAndDoesNothing) {
    Launch launch(FreshPreferencesPath(), "ru_RU.UTF-8");
    launch.Load("tests/content/settings/settings_screen.yaml");
    launch.world.Destroy(LocalizationManager::Instance->Object());  // before the chooser starts
    Log::Capture log;
    launch.Step();
    EXPECT_TRUE(log.Contains("LocalizationManager не найден в сцене.", LogLevel::Error));
    LanguageDropdown& chooser = launch.Get<LanguageDropdown>(kChooser);
    EXPECT_FALSE(chooser.isInitialized);
    launch.Get<Dropdown>(kChooser).SetValue(1);
    launch.Get<Dropdown>(kChooser).Show();
    launch.Step();
    EXPECT_FALSE(chooser.listenersAdded);
    EXPECT_FALSE(launch.Get<AudioSource>(kChooser).IsPlaying());
}

}  // namespace
}  // namespace lk::test
