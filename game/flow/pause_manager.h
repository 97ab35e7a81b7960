#pragma once
#include <optional>
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"
#include "game/flow/ad_site.h"

namespace lk {

class ItemInHand;
class PlayerMovement;

/// The pause menu of the game scene, one per scene. Its class-wide part is the pause signal every
/// game behaviour listens to: `IsPaused`, `OnPause` and `OnResume` belong to the class and outlive
/// the game scene, so a handler left behind by an unloaded scene is skipped (the event ignores
/// destroyed owners).
///
/// The menu: the pause button (and Escape on a desktop) freezes game time and the game's sound,
/// hides the in-game interface and shows the window with the look-sensitivity and music sliders;
/// resuming shows again what the pause hid and lets time run 0.1 s of real time later. The
/// main-menu button leaves through the advertising gate. Slider changes are stored at once and
/// written to disk a few times a second at most. Per frame it reads one key; nothing allocates.
class PauseManager : public Behaviour {
    LK_BEHAVIOUR(PauseManager)
public:
    static bool IsPaused() { return isPaused; }
    /// The class-wide values above, for dumps.
    static void ReflectClassWide(FieldVisitor& v);
    static Event<> OnPause;
    static Event<> OnResume;

    /// Sets IsPaused, then raises OnPause: handlers already read true.
    static void SignalPause();
    /// Raises OnResume while IsPaused still reads true, and clears it once the handlers return.
    static void SignalResume();

    Ref<SceneObject> pauseMenu;
    Ref<Button> pauseButton;
    Ref<Button> mainMenuButton;
    Ref<Button> resumeButton;
    Ref<Slider> sensitivitySlider;
    Ref<Slider> musicVolumeSlider;  // 0..1
    Asset<AudioClip> buttonClickSound;
    std::vector<Ref<SceneObject>> uiElementsToHide;
    Ref<PlayerMovement> playerMovement;
    float sensitivity = 9;  // used when nothing is stored
    Ref<ItemInHand> itemInHand;
    Ref<AudioSource> audioSource;
    bool isAdClosed = false;

    void TogglePause();
    void PauseGame();
    void ResumeGame();
    /// Leaves for "MainMenu" through the advertising gate; presses while it runs are ignored.
    void GoToMainMenu();
    void ChangeSensitivity(float value);
    void ChangeMusicVolume(float value);
    /// Shows a music volume changed elsewhere on the slider, without writing it back.
    void UpdateMusicVolumeSlider(float newVolume);
    /// The click, heard even while the game's sound is paused.
    void PlayButtonClickSound();

    void Reflect(FieldVisitor& v) override;
    // A new game scene never starts paused, whatever the previous one left.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool isPaused;

    Sequence DelayedResume();
    Sequence ShowAdAndGoToMainMenu();
    void BindControls();
    void LoadSensitivity();
    void LoadMusicVolume();
    void SetPauseHidden(bool hidden);

    SequenceHandle delayedResume_;
    SequenceHandle mainMenuGate_;
    std::vector<Ref<SceneObject>> hiddenByPause_;  // what the pause hid, and only that, comes back
    std::optional<AdSite> adSite_;
};

}  // namespace lk
