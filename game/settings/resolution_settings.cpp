/*
 * Connects a dropdown of render scales to the stored preference and to ResolutionData, the service
 * that does the scaling. Awake records the screen size and subscribes to the dropdown; Start then
 * picks the option to show and apply, and sets isInitialized, which Update waits for. Later picks
 * come in through OnResolutionChange. Apart from that, Update watches for the list to open and
 * starts a sequence that gives its toggles a click, with listenersAdded limiting this to once per
 * opening.
 */
#include "game/settings/resolution_settings.h"

#include "game/settings/dropdown_extensions.h"
#include "game/settings/resolution_data.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ResolutionSettings)

void ResolutionSettings::Reflect(FieldVisitor& v) {
    v.Editor("resolutionDropdown", resolutionDropdown);
    v.Editor("audioSource", audioSource);
    v.Editor("clickSound", clickSound);
    v.Editor("resolutions", resolutions);
    v.Editor("saveKey", saveKey);
    // Progress of the running scene, so it goes out as State, unlike the fields set up in the
    // scene.
    v.State("listenersAdded", listenersAdded);
    v.State("isInitialized", isInitialized);
}

void ResolutionSettings::Awake() {
    // Must come before Start applies a scale, or the base would be taken from an already scaled
    // screen.
    GetWorld().GetService<ResolutionData>().RecordBase(GetWorld().GetScreen());
    if (resolutionDropdown)
        resolutionDropdown->onValueChanged.Subscribe(this, &ResolutionSettings::OnResolutionChange);
    else
        Log::Error(Format("ResolutionSettings on '{0}': no dropdown assigned", Object().Path()));
}

void ResolutionSettings::OnDestroy() {
    if (resolutionDropdown)
        resolutionDropdown->onValueChanged.Unsubscribe(this, &ResolutionSettings::OnResolutionChange);
}

void ResolutionSettings::Start() {
    const Screen& screen = GetWorld().GetScreen();
    Log::Info(Format("Initial Screen Resolution: {0}x{1}", screen.width, screen.height));
    // With nothing stored yet, the default for this screen is used.
    const int option = GetWorld().Preferences().GetInt(saveKey, GetDefaultOptionBasedOnResolution());
    // A bad stored option must not reach the dropdown: it would clamp it and apply and store its
    // last option. Refused here, it is only logged.
    const bool valid = option >= 0 && option < int(resolutions.size());
    if (valid && resolutionDropdown) {
        resolutionDropdown->SetValueWithoutNotify(option);  // shown without a click
        resolutionDropdown->RefreshShownValue();
    }
    // Also called with an option outside the list; only a successful apply is stored, so a first
    // run's default becomes the stored choice.
    if (GetWorld().GetService<ResolutionData>().ApplyResolution(GetWorld(), resolutions, option))
        GetWorld().Preferences().SetInt(saveKey, option);
    // Set last: a value change before this point would still be applied and saved, but without a
    // click.
    isInitialized = true;
}

void ResolutionSettings::Update() {
    if (!isInitialized || !resolutionDropdown)
        return;
    // The list is built anew at each opening, so its options need their handlers each time.
    if (!DropdownExtensions::IsExpanded(*resolutionDropdown)) {
        listenersAdded = false;
    } else if (!listenersAdded) {
        StartSequence(AddListenersToDropdownOptions());
        // Set when the sequence starts, not when it ends, so later frames of the same opening
        // don't start a second one.
        listenersAdded = true;
    }
}

void ResolutionSettings::ApplyResolution(int option) {
    GetWorld().GetService<ResolutionData>().ApplyResolution(GetWorld(), resolutions, option);
}

int ResolutionSettings::GetDefaultOptionBasedOnResolution() const {
    return GetWorld().GetService<ResolutionData>().GetDefaultOptionBasedOnResolution();
}

void ResolutionSettings::OnResolutionChange(int option) {
    ApplyResolution(option);
    if (isInitialized)
        PlayClickSound();
    PreferenceStore& prefs = GetWorld().Preferences();
    prefs.SetInt(saveKey, option);
    prefs.RequestSave();  // a choice the player made must survive a crash, not only a clean exit
}

void ResolutionSettings::OnPointerClick(const PointerEventData&) {
    PlayClickSound();
}

Sequence ResolutionSettings::AddListenersToDropdownOptions() {
    co_await EndOfFrame();
    // Checked again because the dropdown may have gone while the sequence waited.
    if (!resolutionDropdown)
        co_return;
    DropdownExtensions::ForEachOpenItemToggle(*resolutionDropdown, [this](Toggle& toggle) {
        toggle.onValueChanged.Subscribe(this, &ResolutionSettings::OnOptionToggled);
    });
}

// Toggles report being switched off too; only the one switched on clicks.
void ResolutionSettings::OnOptionToggled(bool isOn) {
    if (isOn)
        PlayClickSound();
}

void ResolutionSettings::PlayClickSound() {
    if (audioSource && clickSound)
        audioSource->PlayOneShot(clickSound);
}

}  // namespace lk
