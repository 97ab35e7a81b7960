/*
 * Ties a toggle to a stored integer preference and to a live ReachCue: Start reads the preference
 * into the toggle, and the bound handler writes each change back.
 */
#include "game/settings/reach_cue_toggle.h"

#include "game/items/reach_cue.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ReachCueToggle)

void ReachCueToggle::Reflect(FieldVisitor& v) {
    v.Editor("toggle", toggle);
    v.Editor("audioSource", audioSource);
    v.Editor("clickSound", clickSound);
}

void ReachCueToggle::Start() {
    if (!toggle) {
        Log::Error("ReachCueToggle: no toggle is assigned.");
        return;
    }
    // Any nonzero value counts as on. Setting it silently before binding keeps the display of the
    // stored choice from saving or clicking.
    toggle->SetIsOnWithoutNotify(GetWorld().Preferences().GetInt(ReachCue::kPreferenceKey, 0) != 0);
    toggle->onValueChanged.Subscribe(this, &ReachCueToggle::OnToggleValueChanged);
}

void ReachCueToggle::OnDestroy() {
    if (toggle)
        toggle->onValueChanged.Unsubscribe(this, &ReachCueToggle::OnToggleValueChanged);
}

void ReachCueToggle::OnToggleValueChanged(bool on) {
    PreferenceStore& prefs = GetWorld().Preferences();
    prefs.SetInt(ReachCue::kPreferenceKey, on ? 1 : 0);
    prefs.Save();
    // Without a cue in the world, the choice is still kept by the preference saved above.
    if (ReachCue* cue = GetWorld().FindObjectOfType<ReachCue>())
        cue->SetCueOn(on);
    if (audioSource && clickSound)
        audioSource->PlayOneShot(clickSound);
}

}  // namespace lk
