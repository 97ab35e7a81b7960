/*
 * Keeps one current language and pushes it into the registered texts and dropdowns. Awake claims
 * Instance, collects the elements already in the world, then loads a language and shows it; later
 * elements come in through Register and RegisterDropdown. SetLanguage stores the new code, updates
 * the elements and then raises OnLanguageChanged. Loading raises no event, so a subscriber has to
 * read CurrentLanguage for its first state.
 */
#include "game/settings/localization_manager.h"

#include "engine/system_language.h"
#include "game/settings/localized_dropdown.h"
#include "game/settings/localized_text.h"

namespace lk {

namespace {

constexpr std::string_view kSelectedLanguage = "SelectedLanguage";

// Every reader of CurrentLanguage branches on "en" or "ru" only, and not all of them treat a third
// value alike, so no other code may become current.
bool IsSpoken(std::string_view language) {
    return language == "en" || language == "ru";
}

template <class T>
bool Contains(const std::vector<Ref<T>>& list, const T* element) {
    for (const Ref<T>& entry : list)
        if (entry == element)
            return true;
    return false;
}

// Entries of destroyed elements are dropped when a new one arrives, so a long session of scene
// loads does not grow the lists without end.
template <class T>
bool AddOnce(std::vector<Ref<T>>& list, T* element) {
    std::erase_if(list, [](const Ref<T>& entry) { return !entry; });
    // False for null as well as for a duplicate, so a caller may use the pointer whenever this
    // returns true.
    if (!element || Contains(list, element))
        return false;
    list.emplace_back(element);
    return true;
}

}  // namespace

LK_REGISTER_BEHAVIOUR(LocalizationManager)

void LocalizationManager::Reflect(FieldVisitor& v) {
    v.State("CurrentLanguage", currentLanguage_);
    v.State("localizedTexts", localizedTexts);
    v.State("localizedDropdowns", localizedDropdowns);
}

void LocalizationManager::Awake() {
    // A second manager stops here, before it touches the lists or the preference. Instance reads
    // as empty once its holder is destroyed, so a new manager can then take over.
    if (Instance && Instance != this) {
        GetWorld().Destroy(Object());
        return;
    }
    Instance = this;
    GetWorld().DontDestroyOnLoad(Object());
    // Has to come before LoadLanguage, which shows the language only on elements already in the
    // lists.
    AdoptElementsCreatedBefore();
    LoadLanguage();
}

void LocalizationManager::AdoptElementsCreatedBefore() {
    // Texts that came earlier in the first scene found no manager when they were created.
    std::vector<LocalizedText*> texts;
    GetWorld().FindObjectsOfType(texts, true);
    for (LocalizedText* text : texts)
        AddOnce(localizedTexts, text);
    std::vector<LocalizedDropdown*> dropdowns;
    GetWorld().FindObjectsOfType(dropdowns, true);
    for (LocalizedDropdown* dropdown : dropdowns)
        AddOnce(localizedDropdowns, dropdown);
}

void LocalizationManager::LoadLanguage() {
    PreferenceStore& preferences = GetWorld().Preferences();
    const std::string stored = preferences.GetString(kSelectedLanguage, "");
    if (IsSpoken(stored)) {
        currentLanguage_ = stored;
    } else {
        // HasKey separates a first launch, which passes silently, from a stored code that is not
        // accepted, which is logged.
        if (preferences.HasKey(kSelectedLanguage))
            Log::Warning(Format(
                "Stored language '{0}' is neither \"en\" nor \"ru\"; choosing from the system", stored));
        // Only an exact "ru" gives Russian; a system reporting "de" gets "en". The choice is
        // stored at once, so a later change of the system language does not alter it.
        const bool russian = GetWorld().GetService<SystemLanguage>().LanguageCode() == "ru";
        currentLanguage_ = russian ? "ru" : "en";
        preferences.SetString(kSelectedLanguage, currentLanguage_);
        preferences.Save();
    }
    ShowEverywhere(currentLanguage_);
}

void LocalizationManager::SetLanguage(const std::string& language) {
    if (language == currentLanguage_)
        return;
    if (!IsSpoken(language)) {
        Log::Warning(Format("SetLanguage('{0}') ignored: the game speaks \"en\" and \"ru\"", language));
        return;
    }
    // Set before the elements and subscribers are told, so one that reads CurrentLanguage during
    // the update already gets the new code.
    currentLanguage_ = language;
    PreferenceStore& preferences = GetWorld().Preferences();
    preferences.SetString(kSelectedLanguage, language);
    preferences.Save();
    ShowEverywhere(language);
    OnLanguageChanged.Raise(language);
}

void LocalizationManager::Register(LocalizedText* localizedText) {
    // A newly listed element is updated right away, because ShowEverywhere runs only on a load or
    // a switch.
    if (AddOnce(localizedTexts, localizedText))
        localizedText->UpdateText(currentLanguage_);
}

// The element must have taken its Dropdown component before this call, as LocalizedDropdown::Awake
// does; without one, UpdateDropdown returns without changing anything.
void LocalizationManager::RegisterDropdown(LocalizedDropdown* localizedDropdown) {
    if (AddOnce(localizedDropdowns, localizedDropdown))
        localizedDropdown->UpdateDropdown(currentLanguage_);
}

void LocalizationManager::ShowEverywhere(const std::string& language) {
    for (const Ref<LocalizedText>& text : localizedTexts)
        if (text)
            text->UpdateText(language);
    for (const Ref<LocalizedDropdown>& dropdown : localizedDropdowns)
        if (dropdown)
            dropdown->UpdateDropdown(language);
}

}  // namespace lk
