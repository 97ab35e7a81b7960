// The knockout: the blow with its close-up, the hand-over to the player's recovery, the count,
// the advertisement after each of the first three, the removal to a distant point and the return
// to patrol.
#include "game/enemy/enemy_patrol.h"
#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"
#include "game/player/house_interactions.h"
#include "game/player/player_health.h"
#include "game/puzzles/code_safe.h"
#include "game/puzzles/ending_manager.h"

namespace lk {

namespace {
constexpr float kBeforeBlow = 0.1f;
constexpr float kBlowSeconds = 1.15f;
constexpr float kAfterBlow = 1;
constexpr float kBeforePatrolAgain = 7;
constexpr int kKnockoutsToEnd = 4;
// Nearer than this to where the player comes round, a teleport point would put him back in reach
// at once; such points are drawn only when no other is left.
constexpr float kTeleportMinDistance = 10;
}  // namespace

void EnemyPatrol::StartKnockout() {
    if (isPerformingKnockout || !canKnockoutPlayer)
        return;
    if (playerHealth && !playerHealth->CanBeKnockedOut())
        return;
    StopClosestPointWatch();
    if (isSettingTrap)
        BreakOffTrap();
    knockoutSequence_ = StartSequence(PerformKnockout());
}

Sequence EnemyPatrol::PerformKnockout() {
    LogThrottled("PerformKnockout() called");
    if (isPerformingKnockout)
        co_return;
    isPerformingKnockout = true;
    if (joystick)
        joystick->ResetToCentre();
    if (SafeInteraction* safe = SafeInteraction::Instance.Get(); safe && safe->isInteracting)
        safe->ReturnCameraToSavedPosition();
    co_await WaitSeconds(kBeforeBlow);

    StrikeThePlayer();
    co_await WaitSeconds(kBlowSeconds);

    if (attackCamera)
        attackCamera->SetActive(false);
    if (playerHealth)
        playerHealth->HandleEnemyKnockout();
    co_await WaitSeconds(kAfterBlow);

    ++totalKnockouts;
    if (totalKnockouts >= kKnockoutsToEnd) {
        if (EndTheGameAtTheLimit())
            co_return;  // the ending takes over; he stays in his attack pose
    } else {
        co_await ShowAdRoutine();
    }
    SendToDistantTeleportPoint();
    co_await WaitSeconds(kBeforePatrolAgain);

    StartSequence(StopBeforePatrol());
    canKnockoutPlayer = true;
    agent->SetStopped(false);
    SetFlag(enemyAnimator.Get(), "isAttack", false);  // the frame step switches the agent back on
    isPerformingKnockout = false;
}

void EnemyPatrol::StrikeThePlayer() {
    if (ItemInHand* hand = itemInHand.Get()) {
        hand->SetInteractionActive(true);  // nothing is fired from a falling hand
        hand->DisableCrosshair();
        hand->DisableDropButton();
        hand->DisableThrowButton();
        if (PickupItem* held = hand->currentItem.Get())
            held->Object().SetActive(false);
    }
    if (head)
        head->SetLocalRotation(initialHeadRotation);
    isChasing = false;
    if (playerMovement)
        playerMovement->ResetJoystickInput();
    DisableInteractions();
    for (const Ref<SceneObject>& element : uiElementsToDisable)
        if (SceneObject* shown = element.Get())
            shown->SetActive(false);
    SetFlag(enemyAnimator.Get(), "isWalking", false);
    canKnockoutPlayer = false;
    if (player)
        FacePlayerForTheBlow(*player);
    agent->SetStopped(true);
    agent->ResetPath();
    agent->SetEnabled(false);
    if (Animator* controller = enemyAnimator.Get()) {
        SetFlag(controller, "isWalking", false);
        SetFlag(controller, "isInspecting", false);
        SetFlag(controller, "isAttack", true);
        controller->Play("Attack", 0, 0);
    }
    if (attackSound && audioSource)
        audioSource->PlayOneShot(attackSound);
    if (attackCamera)
        attackCamera->SetActive(true);
}

void EnemyPatrol::FacePlayerForTheBlow(SceneObject& target) {
    Vec3 toPlayer = target.Position() - Object().Position();
    toPlayer.y = 0;
    if (glm::dot(toPlayer, toPlayer) <= 0)
        return;
    const Quat facing = LookRotation(glm::normalize(toPlayer));
    Object().SetRotation(facing * QuatFromEuler({0, offsetAngle, 0}));
}

void EnemyPatrol::DisableInteractions() {
    LogThrottled("DisableInteractions() called");
    SetHouseInteractionsEnabled(GetWorld(), false);
}

Sequence EnemyPatrol::ShowAdRoutine() {
    if (adSite_)
        co_await adSite_->RunGate({});
}

// Uniformly among the points far enough from where the player comes round; with none far
// enough, the farthest.
void EnemyPatrol::SendToDistantTeleportPoint() {
    const SceneObject* wakeSpot =
        playerHealth && playerHealth->respawnPoint ? playerHealth->respawnPoint.Get() : player.Get();
    const Vec3 from = wakeSpot ? wakeSpot->Position() : Object().Position();
    int distant = 0;
    const SceneObject* farthest = nullptr;
    for (const Ref<SceneObject>& point : teleportPoints) {
        if (!point)
            continue;
        distant += glm::distance(point->Position(), from) >= kTeleportMinDistance ? 1 : 0;
        if (!farthest || glm::distance(point->Position(), from) > glm::distance(farthest->Position(), from))
            farthest = point.Get();
    }
    const SceneObject* chosen = farthest;
    if (distant > 0) {
        int pick = GetWorld().GetRandom().Range(0, distant);
        for (const Ref<SceneObject>& point : teleportPoints)
            if (point && glm::distance(point->Position(), from) >= kTeleportMinDistance && pick-- == 0) {
                chosen = point.Get();
                break;
            }
    }
    if (!chosen)
        return;
    // The agent is off during the attack pose: it takes its place on the mesh from the body's
    // position when the frame step switches it back on.
    agent->Warp(chosen->Position());
    Object().SetPositionAndRotation(chosen->Position(), chosen->Rotation());
}

// True when an ending took over.
bool EnemyPatrol::EndTheGameAtTheLimit() {
    if (EndingManager* ending = GetWorld().FindObjectOfType<EndingManager>()) {
        ending->StartEnding();
        return true;
    }
    Log::Warning(
        Format("EnemyPatrol: knockout {0} ends the game badly, but no ending is in the scene to "
               "show it; the enemy goes on",
               totalKnockouts));
    return false;
}

void EnemyPatrol::StopClosestPointWatch() {
    if (closestPointSequence_)
        StopSequence(closestPointSequence_);
    closestPointSequence_ = {};
}

}  // namespace lk
