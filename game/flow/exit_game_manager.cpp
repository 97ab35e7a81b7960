/*
 * Runs a quit confirmation: Start wires the three buttons and hides the window, and the exit click
 * swaps the listed interface for it. The elements switched off by that click are kept in
 * hiddenByExit_, which the no click reads to undo the swap and then empties. The yes click goes
 * straight to quitting the application.
 */
#include "game/flow/exit_game_manager.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ExitGameManager)

void ExitGameManager::Reflect(FieldVisitor& v) {
    v.Editor("uiElementsToToggle", uiElementsToToggle);
    v.Editor("confirmationMenu", confirmationMenu);
    v.Editor("exitButton", exitButton);
    v.Editor("noButton", noButton);
    v.Editor("yesButton", yesButton);
    v.Editor("audioSource", audioSource);
    v.Editor("buttonClickSound", buttonClickSound);
    v.Editor("confirmSound", confirmSound);
    v.Editor("cancelSound", cancelSound);
}

void ExitGameManager::Start() {
    if (exitButton)
        exitButton->onClick.Subscribe(this, &ExitGameManager::OnExitButtonClicked);
    if (noButton)
        noButton->onClick.Subscribe(this, &ExitGameManager::OnNoButtonClicked);
    if (yesButton)
        yesButton->onClick.Subscribe(this, &ExitGameManager::OnYesButtonClicked);
    if (confirmationMenu)
        confirmationMenu->SetActive(false);
}

// Mirrors the subscriptions made in Start, with the same null checks, since any of the buttons may
// be unassigned.
void ExitGameManager::OnDestroy() {
    if (exitButton)
        exitButton->onClick.Unsubscribe(this, &ExitGameManager::OnExitButtonClicked);
    if (noButton)
        noButton->onClick.Unsubscribe(this, &ExitGameManager::OnNoButtonClicked);
    if (yesButton)
        yesButton->onClick.Unsubscribe(this, &ExitGameManager::OnYesButtonClicked);
}

void ExitGameManager::OnExitButtonClicked() {
    PlayButtonClickSound();
    // Only what shows now is hidden and later restored; what something else hid stays hidden.
    hiddenByExit_.clear();
    // With A shown, B already inactive and C unassigned, only A is switched off and recorded, so a
    // later No switches on A alone.
    for (const Ref<SceneObject>& element : uiElementsToToggle)
        if (element && element->ActiveSelf()) {
            element->SetActive(false);
            hiddenByExit_.push_back(element);
        }
    if (confirmationMenu)
        confirmationMenu->SetActive(true);
}

void ExitGameManager::OnNoButtonClicked() {
    PlayCancelSound();
    if (confirmationMenu)
        confirmationMenu->SetActive(false);
    for (const Ref<SceneObject>& element : hiddenByExit_)
        if (element)
            element->SetActive(true);
    hiddenByExit_.clear();
}

void ExitGameManager::OnYesButtonClicked() {
    PlayConfirmSound();
    Log::Info("Quitting the game.");
    GetWorld().Quit();
}

void ExitGameManager::Play(const Asset<AudioClip>& clip) {
    if (!clip || !audioSource)
        return;
    // Set before each play, so the click is heard even while the listener is paused.
    audioSource->SetIgnoreListenerPause(true);
    audioSource->PlayOneShot(clip);
}

}  // namespace lk
