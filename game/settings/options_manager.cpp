/*
 * Runs two tabs by switching lists of scene objects and recolouring two buttons. Start sets up the
 * settings tab and then binds the clicks; a click plays the sound and calls a switch method only
 * if the other tab is showing. currentActiveTab is the state they share, and a switch writes it
 * last because it first reads it to decide whether objects have to change.
 */
#include "game/settings/options_manager.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(OptionsManager)

namespace {

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects)
        if (object)
            object->SetActive(active);
}

}  // namespace

// The prefix keeps the two colour sets of one behaviour apart, as in
// "settingsButtonColors.textActiveColor" and "informationButtonColors.textActiveColor".
void ButtonColors::Reflect(FieldVisitor& v, std::string_view prefix) {
    const std::string p(prefix);
    v.Editor(p + ".backgroundActiveColor", backgroundActiveColor);
    v.Editor(p + ".outlineActiveColor", outlineActiveColor);
    v.Editor(p + ".textActiveColor", textActiveColor);
    v.Editor(p + ".backgroundInactiveColor", backgroundInactiveColor);
    v.Editor(p + ".outlineInactiveColor", outlineInactiveColor);
    v.Editor(p + ".textInactiveColor", textInactiveColor);
}

void OptionsManager::Reflect(FieldVisitor& v) {
    v.Editor("settingsButton", settingsButton);
    v.Editor("informationButton", informationButton);
    v.Editor("buttonClickSound", buttonClickSound);
    v.Editor("settingsUIElementsToEnable", settingsUIElementsToEnable);
    v.Editor("settingsUIElementsToDisable", settingsUIElementsToDisable);
    v.Editor("informationUIElementsToEnable", informationUIElementsToEnable);
    v.Editor("informationUIElementsToDisable", informationUIElementsToDisable);
    settingsButtonColors.Reflect(v, "settingsButtonColors");
    informationButtonColors.Reflect(v, "informationButtonColors");
    v.Editor("settingsButtonBackground", settingsButtonBackground);
    v.Editor("settingsButtonOutline", settingsButtonOutline);
    v.Editor("settingsButtonText", settingsButtonText);
    v.Editor("informationButtonBackground", informationButtonBackground);
    v.Editor("informationButtonOutline", informationButtonOutline);
    v.Editor("informationButtonText", informationButtonText);
    // Refreshed at every call, giving 0 for Settings and 1 for Information. The copy goes one way:
    // the tab logic reads only currentActiveTab.
    activeTab_ = int(currentActiveTab);
    v.State("currentActiveTab", activeTab_);
}

void OptionsManager::Start() {
    currentActiveTab = ActiveTab::Settings;
    // The lists are set directly because SwitchToSettings skips its object step when the current
    // tab is already Settings, as it is here.
    SetAllActive(settingsUIElementsToEnable, true);
    SetAllActive(informationUIElementsToEnable, false);
    UpdateButtonVisuals(ActiveTab::Settings);
    if (settingsButton)
        settingsButton->onClick.Subscribe(this, &OptionsManager::OnSettingsButtonClicked);
    if (informationButton)
        informationButton->onClick.Subscribe(this, &OptionsManager::OnInformationButtonClicked);
}

void OptionsManager::OnDestroy() {
    if (settingsButton)
        settingsButton->onClick.Unsubscribe(this, &OptionsManager::OnSettingsButtonClicked);
    if (informationButton)
        informationButton->onClick.Unsubscribe(this, &OptionsManager::OnInformationButtonClicked);
}

void OptionsManager::OnSettingsButtonClicked() {
    Log::Info("Settings button clicked");
    PlayButtonSound();
    if (currentActiveTab != ActiveTab::Settings)
        SwitchToSettings();
}

void OptionsManager::OnInformationButtonClicked() {
    PlayButtonSound();
    if (currentActiveTab != ActiveTab::Information)
        SwitchToInformation();
}

void OptionsManager::PlayButtonSound() {
    Log::Info("Button sound played");
    if (buttonClickSound)
        buttonClickSound->Play();
}

void OptionsManager::SwitchToSettings() {
    // Objects change only when coming from the other tab; called while settings is current, this
    // just repaints the buttons. Hiding goes first, so an object in both lists ends up shown.
    if (currentActiveTab == ActiveTab::Information) {
        SetAllActive(informationUIElementsToDisable, false);
        SetAllActive(settingsUIElementsToEnable, true);
    }
    UpdateButtonVisuals(ActiveTab::Settings);
    currentActiveTab = ActiveTab::Settings;
}

void OptionsManager::SwitchToInformation() {
    // Leaving a tab hides its ToDisable list, not the ToEnable list that was shown on entry. An
    // object that should vanish with the settings tab therefore has to be in
    // settingsUIElementsToDisable too.
    if (currentActiveTab == ActiveTab::Settings) {
        SetAllActive(settingsUIElementsToDisable, false);
        SetAllActive(informationUIElementsToEnable, true);
    }
    UpdateButtonVisuals(ActiveTab::Information);
    currentActiveTab = ActiveTab::Information;
}

// Takes the tab as an argument because the switch methods call this before they update
// currentActiveTab. One button gets the active colours and the other the inactive ones: for
// Information, settingsActive is false, so the information button receives true.
void OptionsManager::UpdateButtonVisuals(ActiveTab tabToActivate) {
    const bool settingsActive = tabToActivate == ActiveTab::Settings;
    ApplyButtonColors(settingsButtonColors, settingsButtonBackground.Get(), settingsButtonOutline.Get(),
                      settingsButtonText.Get(), settingsActive);
    ApplyButtonColors(informationButtonColors, informationButtonBackground.Get(),
                      informationButtonOutline.Get(), informationButtonText.Get(), !settingsActive);
}

// Works only on what it is passed, and a null part is skipped, so a button may go without an
// outline, for example.
void OptionsManager::ApplyButtonColors(const ButtonColors& buttonColors, Image* background, Image* outline,
                                       Text* text, bool isActive) {
    if (background)
        background->color =
            isActive ? buttonColors.backgroundActiveColor : buttonColors.backgroundInactiveColor;
    if (outline)
        outline->color = isActive ? buttonColors.outlineActiveColor : buttonColors.outlineInactiveColor;
    if (text)
        text->color = isActive ? buttonColors.textActiveColor : buttonColors.textInactiveColor;
}

}  // namespace lk
