#include "game/flow/pause_manager.h"

#include "game/items/inventory_system.h"
#include "game/items/item_in_hand.h"
#include "game/player/player_movement.h"
#include "game/settings/background_music_manager.h"

namespace lk {

namespace {

constexpr std::string_view kSensitivity = "Sensitivity";
constexpr std::string_view kGlobalMusicVolume = "GlobalMusicVolume";
constexpr std::string_view kMainMenuScene = "MainMenu";
constexpr float kResumeDelay = 0.1f;  // real seconds between the menu closing and time running

}  // namespace

bool PauseManager::isPaused = false;
Event<> PauseManager::OnPause;
Event<> PauseManager::OnResume;

LK_REGISTER_BEHAVIOUR(PauseManager)

void PauseManager::SignalPause() {
    isPaused = true;
    OnPause.Raise();
}

void PauseManager::SignalResume() {
    OnResume.Raise();
    isPaused = false;
}

void PauseManager::Reflect(FieldVisitor& v) {
    v.Editor("pauseMenu", pauseMenu);
    v.Editor("pauseButton", pauseButton);
    v.Editor("mainMenuButton", mainMenuButton);
    v.Editor("resumeButton", resumeButton);
    v.Editor("sensitivitySlider", sensitivitySlider);
    v.Editor("musicVolumeSlider", musicVolumeSlider);
    v.Editor("buttonClickSound", buttonClickSound);
    v.Editor("uiElementsToHide", uiElementsToHide);
    v.Editor("playerMovement", playerMovement);
    v.Editor("sensitivity", sensitivity);
    v.Editor("itemInHand", itemInHand);
    v.Editor("audioSource", audioSource);
    v.State("isAdClosed", isAdClosed);
    v.State("IsPaused", isPaused);
}

void PauseManager::Awake() {
    isPaused = false;
    adSite_.emplace(*this, kPauseMenuAdSite, AdSiteFlags{isAdClosed, nullptr, {}});
}

void PauseManager::Start() {
    BindControls();
    if (pauseMenu)
        pauseMenu->SetActive(false);
    else
        Log::Error("PauseManager: pauseMenu is not assigned.");
    LoadSensitivity();
    LoadMusicVolume();
    adSite_->SubscribeToAdEvents();
}

void PauseManager::BindControls() {
    if (pauseButton)
        pauseButton->onClick.Subscribe(this, &PauseManager::TogglePause);
    if (mainMenuButton)
        mainMenuButton->onClick.Subscribe(this, &PauseManager::GoToMainMenu);
    if (resumeButton)
        resumeButton->onClick.Subscribe(this, &PauseManager::ResumeGame);
    if (sensitivitySlider)
        sensitivitySlider->onValueChanged.Subscribe(this, &PauseManager::ChangeSensitivity);
    if (musicVolumeSlider)
        musicVolumeSlider->onValueChanged.Subscribe(this, &PauseManager::ChangeMusicVolume);
}

// The stored value goes to the player directly: had it been left to the slider's change event,
// a stored value equal to the slider's authored one would never reach the player.
void PauseManager::LoadSensitivity() {
    PreferenceStore& prefs = GetWorld().Preferences();
    if (prefs.HasKey(kSensitivity))
        sensitivity = prefs.GetFloat(kSensitivity);
    if (playerMovement)
        playerMovement->sensitivity = sensitivity;
    else
        Log::Error("PauseManager: playerMovement is not assigned.");
    if (sensitivitySlider)
        sensitivitySlider->SetValueWithoutNotify(sensitivity);
}

void PauseManager::LoadMusicVolume() {
    float volume = 1;
    if (BackgroundMusicManager* music = BackgroundMusicManager::Instance.Get()) {
        volume = music->GetGlobalMusicVolume();
        music->OnMusicVolumeChanged.Subscribe(this, &PauseManager::UpdateMusicVolumeSlider);
    } else {
        volume = GetWorld().Preferences().GetFloat(kGlobalMusicVolume, 1);
        Log::Warning(Format(
            "BackgroundMusicManager не найден! Громкость музыки загружена из PlayerPrefs: {0}", volume));
    }
    if (musicVolumeSlider)
        musicVolumeSlider->SetValueWithoutNotify(volume);
}

void PauseManager::OnDestroy() {
    if (BackgroundMusicManager* music = BackgroundMusicManager::Instance.Get())
        music->OnMusicVolumeChanged.Unsubscribe(this, &PauseManager::UpdateMusicVolumeSlider);
    if (adSite_)
        adSite_->UnsubscribeFromAdEvents();
}

// The pause action (Escape, a gamepad's Start) is the desktop's pause button, and a phone's back
// button.
void PauseManager::Update() {
    if (GetWorld().GetInput().GetActionDown(Action::Pause))
        TogglePause();
}

void PauseManager::TogglePause() {
    if (isPaused)
        ResumeGame();
    else
        PauseGame();
}

void PauseManager::PauseGame() {
    // Leaving for the menu: the gate owns the game now.
    if (IsRunning(mainMenuGate_))
        return;
    PlayButtonClickSound();
    // A resume still waiting for its delay would set time running under the menu.
    StopSequence(delayedResume_);
    GetWorld().GetTime().timeScale = 0;
    if (pauseMenu)
        pauseMenu->SetActive(true);
    SetPauseHidden(true);
    GetWorld().GetService<Audio>().SetPause(true);
    SignalPause();
}

void PauseManager::ResumeGame() {
    if (!isPaused || IsRunning(mainMenuGate_))
        return;
    PlayButtonClickSound();
    if (pauseMenu)
        pauseMenu->SetActive(false);
    SetPauseHidden(false);
    GetWorld().GetService<Audio>().SetPause(false);
    if (InventorySystem* inventory = InventorySystem::Instance.Get())
        inventory->UpdateInventoryUI();
    SignalResume();
    // The hand keeps its own lock (a note, a locker, the safe's dial): the pause only hid its
    // buttons, so the hand shows what its own state allows: the drop button for the nail gun and
    // the scissors, nothing for an empty hand.
    if (itemInHand)
        itemInHand->UpdateUI();
    StopSequence(delayedResume_);
    delayedResume_ = StartSequence(DelayedResume());
}

// Whoever hides, restores: only what was showing when the pause came is shown again, so an
// element another behaviour hid (the intro, a note) stays hidden.
void PauseManager::SetPauseHidden(bool hidden) {
    if (hidden) {
        hiddenByPause_.clear();
        for (const Ref<SceneObject>& element : uiElementsToHide)
            if (element && element->ActiveSelf()) {
                element->SetActive(false);
                hiddenByPause_.push_back(element);
            }
        return;
    }
    for (const Ref<SceneObject>& element : hiddenByPause_)
        if (element)
            element->SetActive(true);
    hiddenByPause_.clear();
}

// Real time: the time scale is 0 until it ends.
Sequence PauseManager::DelayedResume() {
    co_await WaitRealSeconds(kResumeDelay);
    GetWorld().GetTime().timeScale = 1;
}

void PauseManager::GoToMainMenu() {
    if (IsRunning(mainMenuGate_))
        return;
    mainMenuGate_ = StartSequence(ShowAdAndGoToMainMenu());
}

Sequence PauseManager::ShowAdAndGoToMainMenu() {
    const auto leave = [this] {
        GetWorld().GetTime().timeScale = 1;
        GetWorld().GetService<Audio>().SetPause(false);
        // The menu scene has no pause menu to clear the flag, and nothing there is paused.
        isPaused = false;
        Log::Info("Loading the main menu.");
        GetWorld().LoadScene(kMainMenuScene);
    };
    co_await adSite_->RunGate(
        {.first = [this] { PlayButtonClickSound(); }, .closing = leave, .notReady = leave});
}

void PauseManager::ChangeSensitivity(float value) {
    sensitivity = value;
    if (playerMovement)
        playerMovement->sensitivity = value;
    PreferenceStore& prefs = GetWorld().Preferences();
    prefs.SetFloat(kSensitivity, value);
    prefs.RequestSave();  // a drag changes it every frame
}

void PauseManager::ChangeMusicVolume(float value) {
    // The music manager stores the volume itself, and only a real change.
    if (BackgroundMusicManager* music = BackgroundMusicManager::Instance.Get()) {
        music->SetGlobalMusicVolume(value);
        return;
    }
    PreferenceStore& prefs = GetWorld().Preferences();
    prefs.SetFloat(kGlobalMusicVolume, std::clamp(value, 0.0f, 1.0f));
    prefs.RequestSave();
}

void PauseManager::UpdateMusicVolumeSlider(float newVolume) {
    if (musicVolumeSlider && musicVolumeSlider->Value() != newVolume)
        musicVolumeSlider->SetValueWithoutNotify(newVolume);
}

void PauseManager::PlayButtonClickSound() {
    if (!buttonClickSound || !audioSource)
        return;
    audioSource->SetIgnoreListenerPause(true);
    audioSource->PlayOneShot(buttonClickSound);
}

void PauseManager::ReflectClassWide(FieldVisitor& v) {
    v.State("isPaused", isPaused);
}

}  // namespace lk
