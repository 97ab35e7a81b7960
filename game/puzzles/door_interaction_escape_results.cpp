// The results screen of both endings and the way back to the main menu.
#include <algorithm>

#include "game/items/pickup_item.h"
#include "game/puzzles/completion_time.h"
#include "game/puzzles/door_interaction_escape.h"
#include "game/puzzles/ending_staging.h"
#include "game/puzzles/lever_interaction.h"

namespace lk {

namespace {

void SetColor(const Ref<Image>& image, Color color) {
    if (image)
        image->color = color;
}

void WriteNumber(const Ref<Text>& text, int value) {
    if (text)
        text->SetText(Format("{0}", value));
}

}  // namespace

// The first star is lit here and nothing later dims it, so every ending earns at least one;
// EvaluateStars may light the other two.
void DoorInteractionEscape::PrepareResultsScreen() {
    SetColor(firstStar, activeStarColor);
    SetColor(secondStar, inactiveStarColor);
    SetColor(thirdStar, inactiveStarColor);
    if (resultsCanvas)
        resultsCanvas->SetActive(false);
    else
        Log::Error("DoorInteractionEscape: resultsCanvas is not set; no results can be shown.");
    if (fadeCanvasGroup)
        fadeCanvasGroup->Object().SetActive(false);
    // One flag per animator: AnimateResults indexes this list by animator, so it must be sized
    // before any results are shown.
    animationTriggered.assign(resultAnimators.size(), false);
}

// Runs live until the results appear, then holds the final time. A negative finalCompletionTime
// means none has been recorded, and the text is left alone.
void DoorInteractionEscape::UpdateTimerText() {
    if (!resultsDisplayed)
        WriteTime(float(GetWorld().GetTime().time) - startTime);
    else if (finalCompletionTime >= 0)
        WriteTime(finalCompletionTime);
}

void DoorInteractionEscape::WriteTime(float seconds) {
    const CompletionTime time(seconds);
    // shownSeconds_ starts at -1, so a time of zero seconds is still written the first time.
    if (!timeText || time.totalSeconds == shownSeconds_)
        return;
    shownSeconds_ = time.totalSeconds;
    timeText->SetText(time.text.data());
}

void DoorInteractionEscape::ShowResults(bool knockedOut) {
    isKnockedOut = knockedOut;
    WriteNumber(knockoutsText, currentKnockouts);
    // isAnimating stays set after the animations end, so it works as a once-only latch: a later
    // call still updates the outcome and the knockouts above but restarts nothing.
    if (isAnimating)
        return;

    SetActiveIfSet(enemyObject, false);
    SetActiveIfSet(playerObject, false);
    if (doorAudioListener)
        doorAudioListener->SetEnabled(true);
    if (resultsCanvas)
        resultsCanvas->SetActive(true);
    if (fadeCanvasGroup) {
        // Switched on fully opaque before the sequence starts, so the results come into view from
        // behind the cover.
        fadeCanvasGroup->Object().SetActive(true);
        fadeCanvasGroup->alpha = 1;
        StartSequence(FadeOutCanvasGroup());
    }
    for (const Ref<SceneObject>& element : uiElementsToHide)
        SetActiveIfSet(element, false);

    // Fixed before resultsDisplayed is set, because UpdateTimerText reads it from then on.
    finalCompletionTime = float(GetWorld().GetTime().time) - startTime;
    resultsDisplayed = true;
    WriteTime(finalCompletionTime);
    WriteNumber(explosivesText, PickupItem::explosivesDetonated);
    // Relies on isKnockedOut having been set at the top of this method.
    EvaluateStars();
    isAnimating = true;
    StartSequence(AnimateResults());
    Log::Info(Format("Results: {0}, {1} explosions, {2} knockouts, {3} levers.",
                     CompletionTime(finalCompletionTime).text.data(), PickupItem::explosivesDetonated,
                     currentKnockouts, LeverInteraction::NumberOfLeversActivated));
}

void DoorInteractionEscape::EvaluateStars() {
    // The second star takes two or more levers and is open to both endings; the third needs a
    // passable door and an escape without being knocked out.
    if (LeverInteraction::NumberOfLeversActivated > 1)
        SetColor(secondStar, secondStarActiveColor);
    if (canEscape && !isKnockedOut)
        SetColor(thirdStar, thirdStarActiveColor);
}

// Real time: the results play on whatever the time scale was left at.
Sequence DoorInteractionEscape::AnimateResults() {
    // The starts are spaced by these waits: three animators begin at about 0.3, 0.7 and 1.1
    // seconds, and the sequence ends near 1.5.
    co_await WaitRealSeconds(0.3f);
    for (size_t i = 0; i < resultAnimators.size(); ++i) {
        if (animationTriggered[i])
            continue;
        // Switching a controller on restarts it, so its animation plays from its start.
        if (Animator* animator = resultAnimators[i].Get())
            animator->SetEnabled(true);
        // Sounds pair with animators by index; a shorter list or an empty entry leaves that
        // animation silent.
        if (i < animationSounds.size() && animationSounds[i] && audioSource)
            audioSource->PlayOneShot(animationSounds[i]);
        animationTriggered[i] = true;
        Log::Info(Format("Анимация {0} включена. Ожидание 0.4 секунды.", int(i)));
        co_await WaitRealSeconds(0.4f);
    }
    Log::Info("Все анимации завершены.");
}

Sequence DoorInteractionEscape::FadeOutCanvasGroup() {
    float elapsed = 0;
    // Linear in unscaled time: with a duration of 7, alpha is 0.5 after 3.5 seconds. A duration of
    // zero skips the loop, and with it the division, and the cover goes off at once.
    while (elapsed < fadeDuration) {
        if (fadeCanvasGroup)
            fadeCanvasGroup->alpha = std::clamp(1 - elapsed / fadeDuration, 0.0f, 1.0f);
        co_await NextFrame();
        elapsed += GetWorld().GetTime().unscaledDeltaTime;
    }
    if (fadeCanvasGroup) {
        fadeCanvasGroup->alpha = 0;
        fadeCanvasGroup->Object().SetActive(false);
    }
}

void DoorInteractionEscape::PlayClickSound() {
    if (audioSource && buttonClickSound)
        audioSource->PlayOneShot(buttonClickSound);
}

void DoorInteractionEscape::GoToMainMenu() {
    if (goingToMainMenu_)
        return;
    // Set before the sequence starts and not cleared here, so repeated clicks cannot run a second
    // gate or load the scene twice.
    goingToMainMenu_ = true;
    StartSequence(ShowAdAndGoToMainMenu());
}

Sequence DoorInteractionEscape::ShowAdAndGoToMainMenu() {
    // Waits until the gate is through; adSite_ exists from Awake on. The click sound is handed
    // over as the gate's first callback.
    co_await adSite_->RunGate({.first = [this] { PlayClickSound(); }, .closing = {}, .notReady = {}});
    // The lever count is class-wide and would carry over into the next game, where it decides the
    // second star.
    LeverInteraction::ResetClassWideValues();
    // Restored before loading, so the menu does not start with a time scale left by the game.
    GetWorld().GetTime().timeScale = 1;
    Log::Info("Loading scene MainMenu");
    GetWorld().LoadScene("MainMenu");
}

}  // namespace lk
