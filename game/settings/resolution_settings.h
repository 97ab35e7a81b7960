#pragma once
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// The render-scale chooser of the settings screen, on its dropdown's object: option i renders at
/// `resolutions[i]` of the native resolution. At its start it shows and applies the stored option
/// (or the default for the screen), without a click; each pick applies at once, clicks and is
/// saved under `saveKey`. A stored option outside the list is logged and neither shown, applied
/// nor stored. Each frame it only asks whether the list is open.
class ResolutionSettings : public Behaviour, public PointerHandler {
    LK_BEHAVIOUR(ResolutionSettings)
public:
    Ref<Dropdown> resolutionDropdown;
    Ref<AudioSource> audioSource;
    Asset<AudioClip> clickSound;
    std::vector<float> resolutions{1.0f, 0.7f, 0.5f};
    std::string saveKey = "ResolutionSetting";
    bool listenersAdded = false;
    bool isInitialized = false;

    void ApplyResolution(int option);
    int GetDefaultOptionBasedOnResolution() const;
    /// Bound to the dropdown's value change.
    void OnResolutionChange(int option);
    /// A timed sequence: at the end of the frame, gives the options of the open list a click.
    Sequence AddListenersToDropdownOptions();
    void PlayClickSound();

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    uint32_t HandledPointerEvents() const override { return kClick; }
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    void OnOptionToggled(bool isOn);
};

}  // namespace lk
