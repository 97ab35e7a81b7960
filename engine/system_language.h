#pragma once
// The operating system's language: which language the device's user reads.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core.h"

namespace lk {

/// Reads one environment variable; null when it is unset. std::getenv in play, a table in tests.
using EnvironmentReader = std::function<const char*(const char*)>;

/// The locale a desktop gives to messages: the first non-empty one of LC_ALL, LC_MESSAGES and
/// LANG, the order in which the C library looks; "" when none is set.
std::string LocaleFromEnvironment(const EnvironmentReader& getenv);

/// The language of a locale name as a lower-case ISO 639 code: "ru_RU.UTF-8" and "ru-RU" give
/// "ru". "" for the C and POSIX locales and for a name that does not start with a language.
std::string LanguageOfLocale(std::string_view locale);

/// The world's view of the system language. Made on first use (world.GetService<SystemLanguage>())
/// from the process environment; a platform shell or a test replaces it with SetLocale before the
/// game reads it. Owned by the world; no frame work.
class SystemLanguage : public Service {
public:
    explicit SystemLanguage(World& world);

    /// The lower-case ISO 639 code of the system language; "" when the system names none.
    const std::string& LanguageCode() const { return languageCode_; }
    const std::string& Locale() const { return locale_; }
    /// Replaces what the system reports, e.g. "ru_RU.UTF-8".
    void SetLocale(std::string_view locale);

private:
    std::string locale_;
    std::string languageCode_;
};

}  // namespace lk
