/*
 * Keeps the volume slider, the menu's own music source and the stored music volume in step, and
 * plays the click sound. A slider move goes through ChangeMusicVolume to the
 * BackgroundMusicManager or, without one, straight to the preferences; a change announced by the
 * manager comes back through UpdateMusicVolumeSlider. The way back sets the slider silently, which
 * keeps the two handlers from calling each other in a circle. Start subscribes to both sides and
 * OnDestroy undoes it.
 */
#include "game/flow/main_menu_manager.h"

#include "game/settings/background_music_manager.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(MainMenuManager)

void MainMenuManager::Reflect(FieldVisitor& v) {
    v.Editor("musicVolumeSlider", musicVolumeSlider);
    v.Editor("audioSource", audioSource);
    v.Editor("buttonClickSound", buttonClickSound);
    v.Editor("menuMusicAudioSource", menuMusicAudioSource);
}

bool MainMenuManager::ReceiveMessage(std::string_view method, const MessageArg& arg) {
    return Dispatch(method, arg,
                    {{"PlayButtonClickSound", [this](const MessageArg&) { PlayButtonClickSound(); }}});
}

void MainMenuManager::Start() {
    float volume = 1;
    if (BackgroundMusicManager* music = BackgroundMusicManager::Instance.Get()) {
        volume = music->globalMusicVolume;
        Log::Info(Format("Initial music volume set to: {0}", volume));
        music->OnMusicVolumeChanged.Subscribe(this, &MainMenuManager::UpdateMusicVolumeSlider);
    } else {
        // With nothing stored yet, the music starts at full volume, 1.
        volume = GetWorld().Preferences().GetFloat(kMusicVolumeKey, 1.0f);
        Log::Info(
            Format("BackgroundMusicManager не найден, громкость загружена из PlayerPrefs: {0}", volume));
    }
    if (musicVolumeSlider) {
        // Set before binding, so that showing the stored volume does not store it again.
        musicVolumeSlider->SetValueWithoutNotify(volume);
        musicVolumeSlider->onValueChanged.Subscribe(this, &MainMenuManager::ChangeMusicVolume);
    }
    // This check comes after the slider is bound, so a menu without its own music source can still
    // change the stored volume.
    if (!menuMusicAudioSource) {
        Log::Warning("menuMusicAudioSource не назначен в инспекторе.");
        return;
    }
    // The volume is set before Play, so the music does not begin at a wrong level. A source that
    // is already playing only gets the new volume.
    SetMenuMusicVolume(volume, "Menu music volume set to: ");
    if (!menuMusicAudioSource->IsPlaying()) {
        menuMusicAudioSource->Play();
        Log::Info("Menu music started playing.");
    }
}

void MainMenuManager::OnDestroy() {
    if (musicVolumeSlider)
        musicVolumeSlider->onValueChanged.Unsubscribe(this, &MainMenuManager::ChangeMusicVolume);
    // The manager is looked up again because it may be gone by now; if it outlives the menu, it
    // must not keep a destroyed subscriber.
    if (BackgroundMusicManager* music = BackgroundMusicManager::Instance.Get())
        music->OnMusicVolumeChanged.Unsubscribe(this, &MainMenuManager::UpdateMusicVolumeSlider);
}

void MainMenuManager::ChangeMusicVolume(float value) {
    Log::Info(Format("ChangeMusicVolume called with value: {0}", value));
    if (BackgroundMusicManager* music = BackgroundMusicManager::Instance.Get()) {
        music->SetGlobalMusicVolume(value);  // which stores it
        Log::Info(Format("BackgroundMusicManager global volume set to: {0}", value));
    } else {
        PreferenceStore& preferences = GetWorld().Preferences();
        preferences.SetFloat(kMusicVolumeKey, value);
        preferences.Save();
        Log::Info(Format("Music volume stored in PlayerPrefs: {0}", value));
    }
    // Needed for the case without a manager, where no announcement comes back to set the menu's
    // source.
    SetMenuMusicVolume(value, "Menu music volume set to: ");
    PlayButtonClickSound();
}

void MainMenuManager::UpdateMusicVolumeSlider(float newVolume) {
    Log::Info(Format("UpdateMusicVolumeSlider called with volume: {0}", newVolume));
    // A notifying setter here would run ChangeMusicVolume, which would store the value again and
    // play the click for a change the player did not make on this slider.
    if (musicVolumeSlider && musicVolumeSlider->Value() != newVolume)
        musicVolumeSlider->SetValueWithoutNotify(newVolume);
    SetMenuMusicVolume(newVolume, "Menu music volume updated to: ");
}

void MainMenuManager::SetMenuMusicVolume(float volume, std::string_view logLine) {
    if (!menuMusicAudioSource)
        return;
    menuMusicAudioSource->SetVolume(volume);
    Log::Info(Format("{0}{1}", logLine, volume));
}

void MainMenuManager::PlayButtonClickSound() {
    if (!buttonClickSound || !audioSource) {
        Log::Warning("buttonClickSound или audioSource не назначены.");
        return;
    }
    audioSource->PlayOneShot(buttonClickSound);
    Log::Info("Button click sound played.");
}

}  // namespace lk
