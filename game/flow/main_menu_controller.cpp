/*
 * Turns one press of the play button into a single change to the loading scene. The press locks
 * the buttons and starts the animation; then two paths race to BeginLoading, the animation's end
 * event, which arrives by name through ReceiveMessage, and the timeout sequence. isButtonPressed
 * lets one press through and isLoadingStarted lets one path through, so the loser of the race does
 * nothing.
 */
#include "game/flow/main_menu_controller.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(MainMenuController)

void MainMenuController::Reflect(FieldVisitor& v) {
    v.Editor("playButton", playButton);
    v.Editor("buttonAnimator", buttonAnimator);
    v.Editor("buttonAudio", buttonAudio);
    v.Editor("sceneToLoad", sceneToLoad);
    v.Editor("otherButtons", otherButtons);
    v.Editor("animationTimeout", animationTimeout);
    v.State("isButtonPressed", isButtonPressed);
    v.State("isLoadingStarted", isLoadingStarted);
}

bool MainMenuController::ReceiveMessage(std::string_view method, const MessageArg& arg) {
    // The strings are matched at run time: renaming a method must leave them as they are, unless
    // the sender of the message changes too.
    return Dispatch(method, arg,
                    {{"OnPlayButtonClick", [this](const MessageArg&) { OnPlayButtonClick(); }},
                     {"OnAnimationEnd", [this](const MessageArg&) { OnAnimationEnd(); }}});
}

void MainMenuController::Start() {
    if (playButton)
        playButton->onClick.Subscribe(this, &MainMenuController::OnPlayButtonClick);
    else
        Log::Error("MainMenuController: playButton is not assigned");
}

void MainMenuController::OnDestroy() {
    if (playButton)
        playButton->onClick.Unsubscribe(this, &MainMenuController::OnPlayButtonClick);
}

void MainMenuController::OnPlayButtonClick() {
    // The flag is needed besides the disabled buttons, because a click can also arrive as a
    // message, which `interactable` does not stop.
    if (isButtonPressed)
        return;
    isButtonPressed = true;
    if (playButton)
        playButton->interactable = false;
    for (const Ref<Button>& button : otherButtons)
        if (button)
            button->interactable = false;
    if (buttonAudio)
        buttonAudio->Play();
    if (!buttonAnimator) {
        Log::Warning("MainMenuController: buttonAnimator is not assigned; loading at once");
        BeginLoading();
        return;
    }
    buttonAnimator->SetTrigger("Play");
    StartSequence(WaitForAnimationEnd());
}

void MainMenuController::OnAnimationEnd() {
    if (isLoadingStarted)
        return;
    Log::Info("Animation ended, loading scene...");
    BeginLoading();
}

// A missing clip, state or end event must not leave the player in a locked menu.
Sequence MainMenuController::WaitForAnimationEnd() {
    // With a timeout of 2, an end event at 1.2 s starts the loading, and this sequence wakes at 2
    // s, finds the flag set and leaves.
    co_await WaitRealSeconds(animationTimeout);
    if (isLoadingStarted)
        co_return;
    Log::Warning("MainMenuController: the play animation did not end in time; loading anyway");
    BeginLoading();
}

void MainMenuController::BeginLoading() {
    if (isLoadingStarted)
        return;
    // Set before the sequence starts, so an end event during its half-second wait finds the
    // loading already under way.
    isLoadingStarted = true;
    StartSequence(StartLoadingScreen());
}

Sequence MainMenuController::StartLoadingScreen() {
    Log::Info("StartLoadingScreen coroutine started.");
    // Real time: the menu can be reached from a paused game, and a frozen clock must not hold it.
    co_await WaitRealSeconds(0.5f);
    GetWorld().LoadScene(kLoadingScene);
}

}  // namespace lk
