#pragma once
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// The quit button with its yes/no confirmation window. Exit hides the listed interface and shows
/// the window; No hides the window and shows again exactly what Exit hid; Yes quits the
/// application. Plays its clicks on `audioSource`, also while the game's sound is paused (it sits
/// in the pause menu). No frame work.
class ExitGameManager : public Behaviour {
    LK_BEHAVIOUR(ExitGameManager)
public:
    std::vector<Ref<SceneObject>> uiElementsToToggle;
    Ref<SceneObject> confirmationMenu;
    Ref<Button> exitButton;
    Ref<Button> noButton;
    Ref<Button> yesButton;
    Ref<AudioSource> audioSource;
    Asset<AudioClip> buttonClickSound;
    Asset<AudioClip> confirmSound;
    Asset<AudioClip> cancelSound;

    void OnExitButtonClicked();
    void OnNoButtonClicked();
    void OnYesButtonClicked();
    void PlayButtonClickSound() { Play(buttonClickSound); }
    void PlayConfirmSound() { Play(confirmSound); }
    void PlayCancelSound() { Play(cancelSound); }

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    void Play(const Asset<AudioClip>& clip);

    std::vector<Ref<SceneObject>> hiddenByExit_;
};

}  // namespace lk
