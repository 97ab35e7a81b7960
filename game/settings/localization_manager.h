#pragma once
#include <string>
#include <vector>

#include "engine/core.h"

namespace lk {

class LocalizedText;
class LocalizedDropdown;

/// The application's one localization manager: holds the current language ("en" or "ru"),
/// chooses it from the system language on the first launch, keeps it under the preference
/// "SelectedLanguage", and switches every registered text and dropdown at once. Lives on a scene
/// object that survives scene loads; a later copy destroys its own object in creation. No frame
/// work; a switch costs one update per registered element.
class LocalizationManager : public Behaviour {
    LK_BEHAVIOUR(LocalizationManager)
public:
    static inline Ref<LocalizationManager> Instance;

    /// Registered elements, in order of registration, without duplicates. Entries of destroyed
    /// elements read as empty and are skipped.
    std::vector<Ref<LocalizedText>> localizedTexts;
    std::vector<Ref<LocalizedDropdown>> localizedDropdowns;
    /// Raised after a change of language, with the new code.
    Event<const std::string&> OnLanguageChanged;

    const std::string& CurrentLanguage() const { return currentLanguage_; }
    /// Stores and shows `language`; does nothing when it is already current.
    void SetLanguage(const std::string& language);
    void Register(LocalizedText* localizedText);
    void RegisterDropdown(LocalizedDropdown* localizedDropdown);
    /// Takes the stored language, or on the first launch the system's, and shows it everywhere.
    void LoadLanguage();

    void Reflect(FieldVisitor& v) override;
    void Awake() override;

private:
    void AdoptElementsCreatedBefore();
    void ShowEverywhere(const std::string& language);

    std::string currentLanguage_ = "en";
};

}  // namespace lk
