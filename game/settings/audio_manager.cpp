/*
 * Keeps one instance across scenes and passes volumes straight to the engine's audio service,
 * holding no copy itself.
 */
#include "game/settings/audio_manager.h"

#include "engine/audio.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(AudioManager)

void AudioManager::Awake() {
    if (Instance && Instance != this) {
        GetWorld().Destroy(Object());
        return;
    }
    Instance = this;
    GetWorld().DontDestroyOnLoad(Object());
    SetVolume(GetWorld().Preferences().GetFloat("Volume", 1));
}

void AudioManager::OnDestroy() {
    // A rejected duplicate must not clear the pointer to the surviving instance.
    if (Instance == this)
        Instance = nullptr;
}

void AudioManager::SetVolume(float volume) {
    GetWorld().GetService<Audio>().SetVolume(volume);
}

float AudioManager::GetVolume() const {
    return GetWorld().GetService<Audio>().Volume();
}

}  // namespace lk
