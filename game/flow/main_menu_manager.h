#pragma once
#include <string_view>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// The main menu's music: the volume slider, the menu's own music source and the interface
/// click. The volume is kept under "GlobalMusicVolume"; the slider's first setting is not written
/// back. Owned by the main menu; no frame work.
class MainMenuManager : public Behaviour {
    LK_BEHAVIOUR(MainMenuManager)
public:
    static constexpr std::string_view kMusicVolumeKey = "GlobalMusicVolume";

    Ref<Slider> musicVolumeSlider;
    Ref<AudioSource> audioSource;
    Asset<AudioClip> buttonClickSound;
    Ref<AudioSource> menuMusicAudioSource;

    /// Bound to the slider: stores the volume, applies it to the menu music and clicks.
    void ChangeMusicVolume(float value);
    /// Follows a volume changed elsewhere without writing it back.
    void UpdateMusicVolumeSlider(float newVolume);
    void PlayButtonClickSound();

    void Reflect(FieldVisitor& v) override;
    bool ReceiveMessage(std::string_view method, const MessageArg& arg) override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetMenuMusicVolume(float volume, std::string_view logLine);
};

}  // namespace lk
