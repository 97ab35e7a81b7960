#include "game/settings/localized_text.h"

#include "game/settings/localization_manager.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(LocalizedText)

void LocalizedText::Reflect(FieldVisitor& v) {
    v.Editor("rusText", rusText);
    v.Editor("engText", engText);
    v.State("uiText", uiText);
}

void LocalizedText::Awake() {
    uiText = GetComponent<Text>();
    if (LocalizationManager* manager = LocalizationManager::Instance.Get()) {
        // Shown here as well: a manager made later in the same scene may have listed this text
        // before it was created, and then registering does nothing.
        UpdateText(manager->CurrentLanguage());
        manager->Register(this);
    }
}

void LocalizedText::UpdateText(const std::string& language) {
    if (Text* text = uiText.Get())
        text->SetText(language == "en" ? engText : rusText);
}

}  // namespace lk
