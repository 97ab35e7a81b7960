// The system language: which locale variable wins, and how a locale name reads as a language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/system_language.h"

namespace lk {
namespace {

TEST(SystemLanguage, LocaleVariablesAreReadInTheCLibrarysOrder) {
    struct Case {
        std::map<std::string, std::string> environment;
        const char* locale;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"LANG", "ru_RU.UTF-8"}}, "ru_RU.UTF-8"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, "en_GB.UTF-8"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}, {"LC_ALL", "de_DE"}}, "de_DE"},
        // Even the untranslated C locale in LC_ALL overrides LANG: the user asked for no language.
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", "C"}}, "C"},
        // An empty variable is treated as unset.
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}}, "ru_RU.UTF-8"},
        // Other categories say nothing about the language of messages.
        {{{"LC_TIME", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "en_US.UTF-8"},
    };
    for (const Case& c : cases) {
        const auto reader = [&](const char* name) -> const char* {
            auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(LocaleFromEnvironment(reader), c.locale) << c.locale;
    }
}

TEST(SystemLanguage, ALocaleNameGivesItsLanguageCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "ru"},
        {"ru_UA", "ru"},
        {"ru", "ru"},
        {"RU_ru.KOI8-R", "ru"},
        {"ru-RU", "ru"},
        {"en_US.UTF-8", "en"},
        {"uk_UA.UTF-8", "uk"},
        {"sr_RS@latin", "sr"},
        {"fil_PH", "fil"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
        {"r", ""},
        {"1234", ""},
        {"русский", ""},
        {"_RU", ""},
    };
    for (const auto& [locale, code] : cases)
        EXPECT_EQ(LanguageOfLocale(locale), code) << locale;
}

TEST(SystemLanguage, TheServiceReadsTheEnvironmentAndCanBeToldOtherwise) {
    const char* before = std::getenv("LC_ALL");
    const std::string saved = before ? before : "";
    ASSERT_EQ(::setenv("LC_ALL", "ru_RU.UTF-8", 1), 0);
    {
        World world;
        SystemLanguage& language = world.GetService<SystemLanguage>();
        EXPECT_EQ(language.Locale(), "ru_RU.UTF-8");
        EXPECT_EQ(language.LanguageCode(), "ru");
        language.SetLocale("en_GB.UTF-8");
        EXPECT_EQ(language.LanguageCode(), "en");
        EXPECT_EQ(&world.GetService<SystemLanguage>(), &language);  // one per world
    }
    if (before) {
        ::setenv("LC_ALL", saved.c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
}

}  // namespace
}  // namespace lk
