/*
 * Carries the general volume between the stored preference, the slider and the AudioManager. Start
 * passes the stored value to the other two; after that each slider change goes to the manager and
 * back into the store.
 */
#include "game/settings/volume_slider.h"

#include "game/settings/audio_manager.h"

namespace lk {

namespace {
constexpr std::string_view kVolume = "Volume";
}

LK_REGISTER_BEHAVIOUR(VolumeSlider)

void VolumeSlider::Reflect(FieldVisitor& v) {
    v.State("slider", slider);
}

void VolumeSlider::Start() {
    slider = GetComponent<Slider>();
    if (!slider) {
        Log::Error(Format("VolumeSlider on '{0}': no Slider on its object", Object().Path()));
        return;
    }
    const float volume = GetWorld().Preferences().GetFloat(kVolume, 1);
    slider->SetValueWithoutNotify(volume);
    // A missing manager costs only the sound change: the slider still subscribes below, and its
    // changes are still stored.
    if (AudioManager* audio = AudioManager::Instance.Get())
        audio->SetVolume(volume);
    else
        Log::Warning("VolumeSlider: no AudioManager; the general volume cannot be applied");
    slider->onValueChanged.Subscribe(this, &VolumeSlider::OnVolumeChanged);
}

void VolumeSlider::OnDestroy() {
    // Null if Start found no Slider, in which case nothing was subscribed.
    if (slider)
        slider->onValueChanged.Unsubscribe(this, &VolumeSlider::OnVolumeChanged);
}

void VolumeSlider::OnVolumeChanged(float value) {
    // Looked up at each change, so no pointer to the manager is held between calls.
    if (AudioManager* audio = AudioManager::Instance.Get())
        audio->SetVolume(value);
    else
        Log::Warning("VolumeSlider: no AudioManager; the general volume cannot be applied");
    PreferenceStore& prefs = GetWorld().Preferences();
    prefs.SetFloat(kVolume, value);
    prefs.RequestSave();
}

}  // namespace lk
