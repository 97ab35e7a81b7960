/*
 * Ties the frame-counter dropdown to the stored preference and gives it click sounds. Start checks
 * the three references, shows the stored choice and only then listens for picks. If a reference is
 * missing it stops early, and `isInitialized` stays false.
 */
#include "game/settings/fps_controller.h"

namespace lk {

namespace {
constexpr std::string_view kShowFPS = "ShowFPS";
}

LK_REGISTER_BEHAVIOUR(FPSController)

void FPSController::Reflect(FieldVisitor& v) {
    v.Editor("fpsDropdown", fpsDropdown);
    v.Editor("audioSource", audioSource);
    v.Editor("clickSound", clickSound);
    v.State("isInitialized", isInitialized);
}

void FPSController::Start() {
    if (!fpsDropdown) {
        Log::Error("FPSController: FPS Dropdown is not assigned.");
        return;
    }
    if (!audioSource) {
        Log::Error("FPSController: Audio Source is not assigned.");
        return;
    }
    if (!clickSound) {
        Log::Error("FPSController: Click Sound is not assigned.");
        return;
    }
    // Set without notifying and before subscribing, so showing the stored choice neither saves it
    // again nor clicks.
    fpsDropdown->SetValueWithoutNotify(GetWorld().Preferences().GetInt(kShowFPS, 0));
    fpsDropdown->RefreshShownValue();
    fpsDropdown->onValueChanged.Subscribe(this, &FPSController::OnDropdownValueChanged);
    isInitialized = true;
}

void FPSController::OnDestroy() {
    if (fpsDropdown)
        fpsDropdown->onValueChanged.Unsubscribe(this, &FPSController::OnDropdownValueChanged);
}

void FPSController::OnDropdownValueChanged(int index) {
    PreferenceStore& prefs = GetWorld().Preferences();
    prefs.SetInt(kShowFPS, index);
    // Saved with each pick, so the choice does not wait for a later save.
    prefs.Save();
    if (isInitialized)
        PlayClickSound();
}

// Stays silent until Start has completed, which also covers a dropdown whose references are
// incomplete.
void FPSController::OnDropdownButtonClicked() {
    if (isInitialized)
        PlayClickSound();
}

void FPSController::OnPointerClick(const PointerEventData&) {
    OnDropdownButtonClicked();
}

void FPSController::PlayClickSound() {
    if (audioSource && clickSound)
        audioSource->PlayOneShot(clickSound);
}

}  // namespace lk
