#include "engine/system_language.h"

#include <cstdlib>

namespace lk {

std::string LocaleFromEnvironment(const EnvironmentReader& getenv) {
    // An empty variable counts as unset, as it does for setlocale().
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (value && *value)
            return value;
    }
    return "";
}

std::string LanguageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or the language-region form some systems use.
    const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
    if (language.size() < 2 || language.size() > 3)
        return "";  // "C", "POSIX" and noise
    std::string code;
    for (char c : language) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z')
            return "";
        code += c;
    }
    return code;
}

SystemLanguage::SystemLanguage(World&) {
    SetLocale(LocaleFromEnvironment(&std::getenv));
}

void SystemLanguage::SetLocale(std::string_view locale) {
    locale_ = locale;
    languageCode_ = LanguageOfLocale(locale);
}

}  // namespace lk
