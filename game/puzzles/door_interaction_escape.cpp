/*
 * Runs the escape door from the start of the level to the request for an ending. Update keeps the
 * timer current and watches the indicators until canEscape is set, then watches the player's
 * distance instead. TriggerEscape passes the outcome to whichever ending manager the scene holds.
 * The results screen is prepared from Start, and its button is wired here to GoToMainMenu.
 */
#include "game/puzzles/door_interaction_escape.h"

#include "game/items/pickup_item.h"
#include "game/puzzles/ending_manager.h"
#include "game/puzzles/good_ending_manager.h"
#include "game/puzzles/indicator.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(DoorInteractionEscape)

DoorInteractionEscape::DoorInteractionEscape() = default;

void DoorInteractionEscape::Reflect(FieldVisitor& v) {
    v.Editor("playerTransform", playerTransform);
    v.Editor("activationDistance", activationDistance);
    v.Editor("resultsCanvas", resultsCanvas);
    v.Editor("timeText", timeText);
    v.Editor("explosivesText", explosivesText);
    v.Editor("firstStar", firstStar);
    v.Editor("secondStar", secondStar);
    v.Editor("thirdStar", thirdStar);
    v.Editor("activeStarColor", activeStarColor);
    v.Editor("inactiveStarColor", inactiveStarColor);
    v.Editor("secondStarActiveColor", secondStarActiveColor);
    v.Editor("thirdStarActiveColor", thirdStarActiveColor);
    v.Editor("uiElementsToHide", uiElementsToHide);
    v.Editor("mainMenuButton", mainMenuButton);
    v.Editor("buttonClickSound", buttonClickSound);
    v.Editor("fadeCanvasGroup", fadeCanvasGroup);
    v.Editor("fadeDuration", fadeDuration);
    v.Editor("enemyObject", enemyObject);
    v.Editor("playerObject", playerObject);
    v.Editor("doorAudioListener", doorAudioListener);
    v.Editor("knockoutsText", knockoutsText);
    v.Editor("resultAnimators", resultAnimators);
    v.Editor("animationSounds", animationSounds);
    v.Editor("testMode", testMode);
    v.State("canEscape", canEscape);
    v.State("startTime", startTime);
    v.State("resultsDisplayed", resultsDisplayed);
    v.State("finalCompletionTime", finalCompletionTime);
    v.State("isAnimating", isAnimating);
    v.State("isKnockedOut", isKnockedOut);
    v.State("currentKnockouts", currentKnockouts);
    v.State("isGoingToMainMenu", goingToMainMenu_);
}

// Each Instance is tested before its flag is read, so an indicator absent from the scene counts as
// unlit and keeps the door shut outside testMode.
bool DoorInteractionEscape::AreAllIndicatorsActive() {
    return IndicatorA::Instance && IndicatorA::Instance->isActive && IndicatorB::Instance &&
           IndicatorB::Instance->isActive && IndicatorC::Instance && IndicatorC::Instance->isActive;
}

// The callbacks are subscribed at creation so that no interstitial event of this scene is missed.
// The explosions counted are this game's: the counter outlives scenes.
void DoorInteractionEscape::Awake() {
    PickupItem::explosivesDetonated = 0;
    adSite_.emplace(*this, kResultsAdSite, AdSiteFlags{isAdClosed, nullptr, {}});
    adSite_->SubscribeToAdEvents();
}

void DoorInteractionEscape::OnDestroy() {
    if (adSite_)
        adSite_->UnsubscribeFromAdEvents();
}

void DoorInteractionEscape::Start() {
    // The timer counts from this moment, not from the world's own zero.
    startTime = float(GetWorld().GetTime().time);
    audioSource = &Object().AddComponent<AudioSource>();
    if (mainMenuButton)
        mainMenuButton->onClick.Subscribe(this, &DoorInteractionEscape::GoToMainMenu);
    else
        Log::Error(
            "DoorInteractionEscape: mainMenuButton is not set; the results cannot lead back to the menu.");
    PrepareResultsScreen();
    if (testMode) {
        // The casts bring three different classes to their common base, which a braced list needs
        // to have one element type. Indicators the scene lacks are skipped.
        for (EscapeIndicator* indicator : {static_cast<EscapeIndicator*>(IndicatorA::Instance.Get()),
                                           static_cast<EscapeIndicator*>(IndicatorB::Instance.Get()),
                                           static_cast<EscapeIndicator*>(IndicatorC::Instance.Get())})
            if (indicator)
                indicator->isActive = true;
        Log::Info("Тестовый режим: все индикаторы активированы.");
    }
}

void DoorInteractionEscape::Update() {
    // Comes before the early return below, so the timer goes on running once the door is passable.
    UpdateTimerText();
    if (canEscape) {
        // Reached in every frame the player stays within reach, so the good ending is requested
        // again each time. Without a playerTransform the door never starts it.
        if (playerTransform &&
            glm::distance(Object().Position(), playerTransform->Position()) <= activationDistance)
            TriggerEscape(false);
        return;
    }
    if (testMode || AreAllIndicatorsActive()) {
        // Latches: the indicators are not looked at again, even if one goes dark later. Set before
        // the event is raised, so handlers already find the door passable; the distance is first
        // tested in the next frame.
        canEscape = true;
        Log::Info("Все индикаторы активны. Дверь доступна для побега.");
        OnAllIndicatorsActivated.Raise();
    }
}

void DoorInteractionEscape::TriggerEscape(bool knockedOut) {
    // Recorded before the manager is looked up, so the outcome is kept even when the scene has no
    // manager for it and nothing else happens.
    isKnockedOut = knockedOut;
    if (knockedOut) {
        if (EndingManager* ending = GetWorld().FindObjectOfType<EndingManager>())
            ending->StartEnding();
    } else if (GoodEndingManager* ending = GetWorld().FindObjectOfType<GoodEndingManager>()) {
        ending->StartGoodEnding();
    }
}

}  // namespace lk
