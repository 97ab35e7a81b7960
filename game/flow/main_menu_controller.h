#pragma once
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// The play button of the main menu. One press per visit: it locks the menu's buttons, plays the
/// press and the button's animation (trigger "Play"), whose end event `OnAnimationEnd` leads to
/// "LoadingScreen" half a second later. Without an animator, or when the end event never comes
/// within `animationTimeout` real seconds, it goes on to the loading screen by itself. Owned by
/// the main menu; no frame work.
class MainMenuController : public Behaviour {
    LK_BEHAVIOUR(MainMenuController)
public:
    static constexpr const char* kLoadingScene = "LoadingScreen";

    Ref<Button> playButton;
    Ref<Animator> buttonAnimator;
    Ref<AudioSource> buttonAudio;
    std::string sceneToLoad = "Scenes/Bazovaya";  // the loading screen holds its own copy
    std::vector<Ref<Button>> otherButtons;
    float animationTimeout = 2;
    bool isButtonPressed = false;
    bool isLoadingStarted = false;

    void OnPlayButtonClick();
    /// Called by the end event of the play button's animation.
    void OnAnimationEnd();

    void Reflect(FieldVisitor& v) override;
    bool ReceiveMessage(std::string_view method, const MessageArg& arg) override;
    void Start() override;
    void OnDestroy() override;

private:
    void BeginLoading();
    Sequence StartLoadingScreen();
    Sequence WaitForAnimationEnd();
};

}  // namespace lk
