/*
 * Connects the quality dropdown to the quality manager and plays its sounds. Start shows and
 * applies the stored level before it subscribes; later picks go to the manager with saving on. The
 * dropdown keeps no level of its own.
 */
#include "game/settings/graphics_quality_dropdown.h"

#include "game/settings/graphics_quality_manager.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(GraphicsQualityDropdown)

void GraphicsQualityDropdown::Reflect(FieldVisitor& v) {
    v.Editor("dropdown", dropdown);
    v.Editor("graphicsQualityManager", graphicsQualityManager);
    v.Editor("audioSource", audioSource);
    v.Editor("optionChangeClip", optionChangeClip);
    v.Editor("dropdownOpenClip", dropdownOpenClip);
}

void GraphicsQualityDropdown::Start() {
    if (!dropdown) {
        Log::Error("Dropdown не назначен в GraphicsQualityDropdown.");
        return;
    }
    if (!graphicsQualityManager) {
        Log::Error("GraphicsQualityManager не назначен в GraphicsQualityDropdown.");
        return;
    }
    // The fallback of 2 must equal the one in the manager's Start, or the two would apply
    // different levels on a first run.
    const int stored = GetWorld().Preferences().GetInt(GraphicsQualityManager::GraphicsQualityKey, 2);
    dropdown->SetValueWithoutNotify(stored);
    dropdown->RefreshShownValue();
    // The manager's own Start applies the stored level too. Whichever runs second finds it already
    // current and returns, so their order does not matter.
    graphicsQualityManager->ChangeGraphicsQuality(stored, false);
    // Bound only now, so showing the stored level plays nothing and stores nothing.
    dropdown->onValueChanged.Subscribe(this, &GraphicsQualityDropdown::OnDropdownValueChanged);
    started_ = true;
}

void GraphicsQualityDropdown::OnDestroy() {
    if (dropdown)
        dropdown->onValueChanged.Unsubscribe(this, &GraphicsQualityDropdown::OnDropdownValueChanged);
}

void GraphicsQualityDropdown::OnDropdownValueChanged(int value) {
    if (audioSource && optionChangeClip)
        audioSource->PlayOneShot(optionChangeClip);
    if (graphicsQualityManager)
        graphicsQualityManager->ChangeGraphicsQuality(value, true);
}

void GraphicsQualityDropdown::OnDropdownOpened() {
    if (audioSource && dropdownOpenClip)
        audioSource->PlayOneShot(dropdownOpenClip);
}

// `started_` stays false when Start stopped at a missing reference, so taps then make no sound.
void GraphicsQualityDropdown::OnPointerClick(const PointerEventData&) {
    if (started_)
        OnDropdownOpened();
}

}  // namespace lk
