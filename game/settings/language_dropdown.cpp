/*
 * Links a dropdown and the localization manager in both directions: Start copies the current
 * language into the control and binds its value change, and later picks go back through
 * SetLanguage. Update watches for the list opening and starts one sequence per opening to bind the
 * option toggles. isInitialized is set at the end of a successful Start and gates both the polling
 * and the click sounds.
 */
#include "game/settings/language_dropdown.h"

#include "game/settings/dropdown_extensions.h"
#include "game/settings/localization_manager.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(LanguageDropdown)

void LanguageDropdown::Reflect(FieldVisitor& v) {
    v.Editor("dropdown", dropdown);
    v.Editor("audioSource", audioSource);
    v.Editor("clickSound", clickSound);
    v.State("listenersAdded", listenersAdded);
    v.State("isInitialized", isInitialized);
}

void LanguageDropdown::Start() {
    LocalizationManager* manager = LocalizationManager::Instance.Get();
    if (!manager) {
        Log::Error("LocalizationManager не найден в сцене.");
        return;
    }
    if (!dropdown) {
        Log::Error(Format("LanguageDropdown on '{0}': no dropdown assigned", Object().Path()));
        return;
    }
    // Set before the handler is bound, and silently, so showing the language changes nothing.
    dropdown->SetValueWithoutNotify(manager->CurrentLanguage() == "en" ? 1 : 0);
    dropdown->onValueChanged.Subscribe(this, &LanguageDropdown::OnLanguageChanged);
    isInitialized = true;
}

void LanguageDropdown::OnDestroy() {
    if (dropdown)
        dropdown->onValueChanged.Unsubscribe(this, &LanguageDropdown::OnLanguageChanged);
}

void LanguageDropdown::Update() {
    if (!isInitialized || !dropdown)
        return;
    // The list is built anew at each opening, so its options need their handlers each time.
    if (!DropdownExtensions::IsExpanded(*dropdown)) {
        listenersAdded = false;
    } else if (!listenersAdded) {
        StartSequence(AddListenersToDropdownOptions());
        // Raised at once, while the sequence is still waiting; otherwise every further frame with
        // the list open would start another one and bind the same toggles again.
        listenersAdded = true;
    }
}

void LanguageDropdown::OnLanguageChanged(int index) {
    if (LocalizationManager* manager = LocalizationManager::Instance.Get())
        manager->SetLanguage(index == 0 ? "ru" : "en");
    if (isInitialized)
        PlayClickSound();
}

void LanguageDropdown::OnPointerClick(const PointerEventData&) {
    if (isInitialized)
        PlayClickSound();
}

Sequence LanguageDropdown::AddListenersToDropdownOptions() {
    co_await EndOfFrame();
    // Update checked the dropdown, but it may have been destroyed during the wait.
    if (!dropdown)
        co_return;
    DropdownExtensions::ForEachOpenItemToggle(*dropdown, [this](Toggle& toggle) {
        toggle.onValueChanged.Subscribe(this, &LanguageDropdown::OnOptionToggled);
    });
}

void LanguageDropdown::OnOptionToggled(bool isOn) {
    // A toggle that turns off stays silent, so a pick that turns one on and another off gives a
    // single click from here.
    if (isOn && isInitialized)
        PlayClickSound();
}

void LanguageDropdown::PlayClickSound() {
    if (audioSource && clickSound)
        audioSource->PlayOneShot(clickSound);
}

}  // namespace lk
