// Going down and getting up: the faint at zero health, the recovery after the enemy's blow, the
// blackout with the name of the next day, and the end of the game past the knockout limit.
#include <algorithm>

#include "game/items/inventory_system.h"
#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"
#include "game/player/footstep_sound.h"
#include "game/player/player_health.h"
#include "game/player/player_movement.h"
#include "game/settings/localization_manager.h"

namespace lk {

namespace {
constexpr float kBlackoutSettle = 0.1f;
constexpr float kDayLabelSeconds = 5.3f;
constexpr float kStandUpSeconds = 3.3f;
constexpr float kBlinkSeconds = 0.5f;
constexpr float kFaintSeconds = 3;
constexpr float kFaintFadeSeconds = 2;
constexpr float kLastFaintBlackSeconds = 3;
constexpr Vec3 kCameraRotationAfterRecovery{0, -90, 0};

void SetShown(SceneObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}
}  // namespace

void PlayerHealth::HandleUnconsciousness() {
    StartSequence(UnconsciousnessRecovery());
}

void PlayerHealth::HandleEnemyKnockout() {
    StartSequence(EnemyKnockoutRecovery());
}

// The enemy has already hidden the interface and the hand by now.
// Both recoveries end alike: the day's name goes, the player gets up on his feet, blinks once.
Sequence PlayerHealth::StandUpFromTheBlackout() {
    HideDayLabel();
    SetBlackout(0);
    StartStandUp();
    co_await WaitSeconds(kStandUpSeconds);
    SetBlackout(1);
    co_await WaitSeconds(kBlinkSeconds);
    SetBlackout(0);
    co_await NextFrame();
}

Sequence PlayerHealth::EnemyKnockoutRecovery() {
    if (!BeginGoingDown(true))
        co_return;
    if (IsPastKnockoutLimit() && EndGameBadly())
        co_return;
    for (const Ref<SceneObject>& element : uiElementsToDisable)
        SetShown(element.Get(), false);
    SetBlackout(1);
    co_await WaitSeconds(kBlackoutSettle);

    if (playerMovement)
        playerMovement->SetEnabled(false);
    RestoreBodyDuringBlackout();
    co_await WaitSeconds(kDayLabelSeconds);

    co_await StandUpFromTheBlackout();

    GiveControlBack(false);
    isKnockedOut = false;
    isRecovering = false;
    if (footstepSound)
        footstepSound->SetEnabled(true);
    if (PlayerMovement* movement = playerMovement.Get()) {
        movement->ResetToBaseState();
        movement->ForceStandUp();
    }
}

Sequence PlayerHealth::UnconsciousnessRecovery() {
    if (!BeginGoingDown(false))
        co_return;
    if (IsPastKnockoutLimit()) {
        SetBlackout(1);
        co_await WaitSeconds(kLastFaintBlackSeconds);
        SetBlackout(0);
        if (EndGameBadly())
            co_return;
    }
    for (const Ref<SceneObject>& element : uiElementsToDisable)
        SetShown(element.Get(), false);
    if (playerMovement)
        playerMovement->SetEnabled(false);
    co_await WaitSeconds(kFaintSeconds);
    co_await FadeToBlack(kFaintFadeSeconds);

    SendEnemyAway();
    RestoreBodyDuringBlackout();
    co_await WaitSeconds(kDayLabelSeconds);

    co_await StandUpFromTheBlackout();

    GiveControlBack(true);
    isRecovering = false;
    if (footstepSound)
        footstepSound->SetEnabled(true);
}

// The common start of both recoveries; false when one is already under way.
bool PlayerHealth::BeginGoingDown(bool byEnemy) {
    if (footstepSound)
        footstepSound->PauseFootsteps();
    // A knockout already counted leaves its flags up only when it ended the game.
    if (isRecovering || (byEnemy && isKnockedOut))
        return false;
    isRecovering = true;
    isKnockedOut = isKnockedOut || byEnemy;
    if (playerAnimator)
        playerAnimator->applyRootMotion = false;
    isUnconscious = true;
    ++currentKnockouts;
    ReportKnockoutCount();
    LockHand(true);
    DisableInteractions();
    PlayOnce(knockoutSound);
    return true;
}

// Whoever hides the hand restores it: it stays locked through the blackout, so nothing can be
// fired in the dark, until control comes back.
void PlayerHealth::LockHand(bool locked) {
    ItemInHand* hand = itemInHand.Get();
    if (!hand)
        return;
    hand->SetInteractionActive(locked);
    if (locked) {
        hand->DisableCrosshair();
        hand->DisableDropButton();
        hand->DisableThrowButton();
        return;
    }
    hand->EnableCrosshair();
    hand->EnableDropButton();
    hand->EnableThrowButton();
    if (PickupItem* held = hand->currentItem.Get())
        held->Object().SetActive(true);
}

// Moving a character body teleports it; switching it off and on around the move drops any
// contact it had where it lay.
void PlayerHealth::PlaceBody(Vec3 position) {
    CharacterController* body = characterController.Get();
    if (body)
        body->SetEnabled(false);
    Object().SetPosition(position);
    if (body)
        body->SetEnabled(true);
}

void PlayerHealth::RestoreBodyDuringBlackout() {
    if (characterController) {
        characterController->SetEnabled(false);
        characterController->SetEnabled(true);
    }
    currentHealth = maxHealth;
    UpdateHealthIndicator();
    isUnconscious = false;
    PlaceBody(postStandUpPosition);
    ClearPlayerSafeZones();
    if (playerMovement)
        playerMovement->ForceStandUp();
    Object().SetLocalScale(originalScale);
    ShowDayLabel();
}

// The first blackout shows a random day, each later one the day after.
void PlayerHealth::ShowDayLabel() {
    const LocalizationManager* language = LocalizationManager::Instance.Get();
    const bool english = language && language->CurrentLanguage() == "en";
    const std::vector<std::string>& days = english ? weekDaysEn : weekDaysRu;
    if (days.empty()) {
        Log::Warning("PlayerHealth: no day names for the blackout; the day label stays hidden");
        return;
    }
    const int count = int(days.size());
    const int index =
        previousDayIndex < 0 ? GetWorld().GetRandom().Range(0, count) : (previousDayIndex + 1) % count;
    previousDayIndex = index;
    if (Text* label = weekDayText.Get()) {
        label->SetText(days[size_t(index)]);
        label->Object().SetActive(true);
    }
}

void PlayerHealth::HideDayLabel() {
    if (weekDayText)
        weekDayText->Object().SetActive(false);
}

void PlayerHealth::SetBlackout(float opacity) {
    if (blackoutCanvasGroup)
        blackoutCanvasGroup->alpha = opacity;
}

Sequence PlayerHealth::FadeToBlack(float fadeDuration) {
    for (float elapsed = 0; elapsed < fadeDuration;) {
        elapsed += GetWorld().GetTime().deltaTime;
        SetBlackout(std::clamp(elapsed / fadeDuration, 0.0f, 1.0f));
        co_await NextFrame();
    }
    SetBlackout(1);
}

void PlayerHealth::StartStandUp() {
    if (Animator* body = playerAnimator.Get()) {
        body->SetEnabled(true);
        body->SetTrigger(standUpTrigger);
    }
    PlayOnce(standUpSound);
}

// The last step of both recoveries: the player stands at the respawn point with everything back.
void PlayerHealth::GiveControlBack(bool resetMovementPerElement) {
    if (playerAnimator)
        playerAnimator->SetEnabled(false);
    ResetAnimatorState();
    Object().SetRotation(QuatFromEuler(targetRotation));
    if (playerMovement)
        playerMovement->SetEnabled(true);
    if (respawnPoint)
        PlaceBody(respawnPoint->Position());
    ResetAllLockers();
    ShowInterfaceAgain(resetMovementPerElement);
    HideEnemyAttackCamera();
    if (InventorySystem* inventory = InventorySystem::Instance.Get())
        inventory->UpdateInventoryUI();
    if (cameraTransform)
        cameraTransform->SetRotation(QuatFromEuler(cameraTargetRotation));
    if (playerMovement)
        playerMovement->SetCameraRotation(kCameraRotationAfterRecovery);
    EnableInteractions();
    if (joystick)
        joystick->ResetToCentre();
    LockHand(false);
}

// The safe's exit button belongs to the safe, and the hiding places' to a player still hidden.
void PlayerHealth::ShowInterfaceAgain(bool resetMovementPerElement) {
    const SceneObject* lockerExit = lockerExitButton ? &lockerExitButton->Object() : nullptr;
    const SceneObject* safeExit = SafeExitButton();
    const bool hidden = IsPlayerInLocker();
    for (const Ref<SceneObject>& element : uiElementsToDisable) {
        SceneObject* shown = element.Get();
        if (!shown || shown == safeExit || (shown == lockerExit && !hidden))
            continue;
        shown->SetActive(true);
        if (resetMovementPerElement && playerMovement) {
            playerMovement->ResetToBaseState();
            playerMovement->ForceStandUp();
        }
    }
}

}  // namespace lk
