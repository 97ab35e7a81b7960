/*
 * Switches between a menu and its settings window by setting active flags on two lists of objects
 * and a panel. A button's click reaches a private handler, which plays the sound and then calls
 * OpenSettings or CloseSettings. No open or closed state is kept, so repeating either call just
 * sets the same flags again. Binding the open buttons is kept apart from StartWindow, so a derived
 * class can bring its own.
 */
#include "game/settings/settings_manager.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(SettingsManager)

namespace {

// Unset references are skipped, so a gap in a list doesn't stop the rest.
void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects)
        if (object)
            object->SetActive(active);
}

}  // namespace

void SettingsManager::ReflectWindow(FieldVisitor& v) {
    v.Editor("elementsToHide", elementsToHide);
    v.Editor("elementsToShow", elementsToShow);
    v.Editor("settingsPanel", settingsPanel);
    v.Editor("closeSettingsButton", closeSettingsButton);
    v.Editor("buttonAudioSource", buttonAudioSource);
}

void SettingsManager::Reflect(FieldVisitor& v) {
    ReflectWindow(v);
    v.Editor("settingsButton", settingsButton);
}

void SettingsManager::Start() {
    BindOpenButton(settingsButton.Get());
    StartWindow();
}

void SettingsManager::OnDestroy() {
    UnbindOpenButton(settingsButton.Get());
    if (closeSettingsButton)
        closeSettingsButton->onClick.Unsubscribe(this, &SettingsManager::OnCloseClicked);
}

// Only the panel is touched here; the two lists keep the state the scene gave them until the first
// click.
void SettingsManager::StartWindow() {
    if (closeSettingsButton)
        closeSettingsButton->onClick.Subscribe(this, &SettingsManager::OnCloseClicked);
    if (settingsPanel)
        settingsPanel->SetActive(false);
}

void SettingsManager::BindOpenButton(Button* button) {
    if (button)
        button->onClick.Subscribe(this, &SettingsManager::OnOpenClicked);
}

void SettingsManager::UnbindOpenButton(Button* button) {
    if (button)
        button->onClick.Unsubscribe(this, &SettingsManager::OnOpenClicked);
}

void SettingsManager::OnOpenClicked() {
    PlayButtonSound();
    OpenSettings();
}

void SettingsManager::OnCloseClicked() {
    PlayButtonSound();
    CloseSettings();
}

void SettingsManager::OpenSettings() {
    SetAllActive(elementsToHide, false);
    SetAllActive(elementsToShow, true);
    if (settingsPanel)
        settingsPanel->SetActive(true);
}

// Sets the flags outright instead of restoring them: an element of elementsToHide that was
// inactive before opening is active after closing.
void SettingsManager::CloseSettings() {
    SetAllActive(elementsToHide, true);
    SetAllActive(elementsToShow, false);
    if (settingsPanel)
        settingsPanel->SetActive(false);
}

void SettingsManager::PlayButtonSound() {
    if (buttonAudioSource)
        buttonAudioSource->Play();
}

}  // namespace lk
