/*
 * Turns the brightness setting into an exposure offset. The stored value at start and every later
 * slider change go through the same UpdateIntensity, so both look alike, and only slider changes
 * are written back to the preferences.
 */
#include "game/settings/brightness_controller.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(BrightnessController)

void BrightnessController::Reflect(FieldVisitor& v) {
    v.Editor("brightnessSlider", brightnessSlider);
    v.Editor("volume", volume);
    v.State("colorGrading", colorGrading);
}

float BrightnessController::CalculateIntensity(float sliderValue) {
    // Both branches give 0 at 0.4, so the picture does not jump there; above it the slope doubles
    // from 1.25 to 2.5.
    return sliderValue <= 0.4f ? sliderValue * 1.25f - 0.5f : (sliderValue - 0.4f) * 2.5f;
}

void BrightnessController::Start() {
    colorGrading = volume;
    if (!colorGrading) {
        Log::Error("Color Grading не найден в профиле постобработки.");
        return;
    }
    const float stored = GetWorld().Preferences().GetFloat(BrightnessKey, 0.6f);
    UpdateIntensity(stored);
    if (!brightnessSlider)
        return;
    // The slider is set silently and before the handler is subscribed, so showing the stored value
    // does not count as a change by the player.
    brightnessSlider->SetValueWithoutNotify(stored);
    brightnessSlider->onValueChanged.Subscribe(this, &BrightnessController::OnSliderValueChanged);
}

void BrightnessController::OnDestroy() {
    if (brightnessSlider)
        brightnessSlider->onValueChanged.Unsubscribe(this, &BrightnessController::OnSliderValueChanged);
}

void BrightnessController::UpdateIntensity(float sliderValue) {
    if (colorGrading)
        colorGrading->exposure = CalculateIntensity(sliderValue);
}

void BrightnessController::OnSliderValueChanged(float value) {
    UpdateIntensity(value);
    PreferenceStore& prefs = GetWorld().Preferences();
    prefs.SetFloat(BrightnessKey, value);
    prefs.RequestSave();  // a slider changes every frame while dragged: a few writes a second
}

}  // namespace lk
