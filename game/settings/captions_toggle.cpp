/*
 * Links the toggle, the stored preference and the running HUD: Start copies the preference into
 * the toggle, and each later change is stored first and then passed to the HUD.
 */
#include "game/settings/captions_toggle.h"

#include "game/settings/caption_hud.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(CaptionsToggle)

void CaptionsToggle::Reflect(FieldVisitor& v) {
    v.Editor("toggle", toggle);
    v.Editor("audioSource", audioSource);
    v.Editor("clickSound", clickSound);
    v.State("isInitialized", isInitialized);
}

void CaptionsToggle::Start() {
    if (!toggle) {
        Log::Error("CaptionsToggle: no toggle is assigned.");
        return;
    }
    // Set silently and before subscribing, so showing the stored value neither saves it again nor
    // clicks.
    toggle->SetIsOnWithoutNotify(GetWorld().Preferences().GetInt(CaptionHud::kPreferenceKey, 0) != 0);
    toggle->onValueChanged.Subscribe(this, &CaptionsToggle::OnToggleValueChanged);
    isInitialized = true;
}

void CaptionsToggle::OnDestroy() {
    if (toggle)
        toggle->onValueChanged.Unsubscribe(this, &CaptionsToggle::OnToggleValueChanged);
}

void CaptionsToggle::OnToggleValueChanged(bool on) {
    PreferenceStore& prefs = GetWorld().Preferences();
    prefs.SetInt(CaptionHud::kPreferenceKey, on ? 1 : 0);
    prefs.Save();
    // Without a HUD in this scene the stored value is enough, since a HUD reads it in its own
    // Start.
    if (CaptionHud* hud = GetWorld().FindObjectOfType<CaptionHud>())
        hud->SetCaptionsOn(on);
    if (audioSource && clickSound)
        audioSource->PlayOneShot(clickSound);
}

}  // namespace lk
