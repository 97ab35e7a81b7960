#include "game/settings/localized_text.h"

#include "game/settings/localization_manager.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(LocalizedText)

void LocalizedText::Reflect(FieldVisitor& v) {
    v.Editor("rusText", rusText);
    v.Editor("engText", engText);
}

void LocalizedText::Awake() {
    if (LocalizationManager* manager = LocalizationManager::Instance.Get()) {
        // Shown here as well: a manager made later in the same scene may have listed this text
        // before it was created, and then registering does nothing.
        UpdateText(manager->CurrentLanguage());
        manager->Register(this);
    }
}

const std::string& LocalizedText::TextFor(const std::string& language) const {
    return language == "en" ? engText : rusText;
}

void LocalizedText::UpdateText(const std::string& language) {
    // The text element of the interface toolkit is bound here once that module exists.
    (void)TextFor(language);
}

}  // namespace lk
