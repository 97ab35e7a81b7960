#include "game/settings/localized_dropdown.h"

#include <algorithm>

#include "game/settings/localization_manager.h"

namespace lk {

namespace {

// Scene files have no lists of records, so `options` is written as a flat list of strings:
// the Russian then the English label of option 0, then of option 1, and so on.
std::vector<std::string> Flatten(const std::vector<DropdownOption>& options) {
    std::vector<std::string> strings;
    for (const DropdownOption& option : options) {
        strings.push_back(option.rusText);
        strings.push_back(option.engText);
    }
    return strings;
}

std::vector<DropdownOption> Pair(const std::vector<std::string>& strings) {
    if (strings.size() % 2 != 0)
        Log::Warning(
            Format("LocalizedDropdown options: {0} strings, not Russian-English pairs; '{1}' is ignored",
                   strings.size(), strings.back()));
    std::vector<DropdownOption> options;
    for (size_t i = 0; i + 1 < strings.size(); i += 2)
        options.push_back({strings[i], strings[i + 1]});
    return options;
}

}  // namespace

LK_REGISTER_BEHAVIOUR(LocalizedDropdown)

void LocalizedDropdown::Reflect(FieldVisitor& v) {
    v.Editor("rusPlaceholder", rusPlaceholder);
    v.Editor("engPlaceholder", engPlaceholder);
    std::vector<std::string> strings = Flatten(options);
    v.Editor("options", strings);
    options = Pair(strings);
    v.State("dropdown", dropdown);
}

void LocalizedDropdown::Awake() {
    dropdown = GetComponent<Dropdown>();
    if (!dropdown) {
        Log::Error("LocalizedDropdown должен быть назначен к Dropdown компоненту.");
        return;
    }
    if (LocalizationManager* manager = LocalizationManager::Instance.Get()) {
        manager->RegisterDropdown(this);
        UpdateDropdown(manager->CurrentLanguage());
    }
}

void LocalizedDropdown::UpdateDropdown(const std::string& language) {
    Dropdown* control = dropdown.Get();
    if (!control)
        return;
    const bool russian = language == "ru";
    if (Text* caption = control->captionText.Get())
        caption->SetText(russian ? rusPlaceholder : engPlaceholder);
    const size_t labelled = std::min(control->options.size(), options.size());
    for (size_t i = 0; i < labelled; ++i)
        control->options[i] = russian ? options[i].rusText : options[i].engText;
    // Without options the caption would go blank; an empty dropdown shows its placeholder instead.
    if (!control->options.empty())
        control->RefreshShownValue();
}

}  // namespace lk
