// What the player's fall tells the rest of the house: the interactions switched off and on, the
// hiding places and safe zones reset, the knockout count for the results, the enemy sent away,
// and the end of the game. Each object is asked for before it is used; a house without one
// simply skips that step.
#include <vector>

#include "game/enemy/enemy_patrol.h"
#include "game/enemy/locker_interaction.h"
#include "game/enemy/player_safe_zone.h"
#include "game/player/house_interactions.h"
#include "game/player/player_health.h"
#include "game/puzzles/code_safe.h"
#include "game/puzzles/door_interaction_escape.h"
#include "game/puzzles/ending_manager.h"

namespace lk {

void PlayerHealth::DisableInteractions() {
    SetHouseInteractionsEnabled(GetWorld(), false);
}

void PlayerHealth::EnableInteractions() {
    SetHouseInteractionsEnabled(GetWorld(), true);
}

// A player hidden when the blow fell comes round outside every hiding place.
void PlayerHealth::ResetAllLockers() {
    std::vector<LockerInteraction*> lockers;
    GetWorld().FindObjectsOfType(lockers, true);
    for (LockerInteraction* locker : lockers)
        locker->ResetLockerState();
    LockerInteraction::isPlayerInLocker = false;
}

void PlayerHealth::ClearPlayerSafeZones() {
    if (PlayerSafeZone* zones = GetComponent<PlayerSafeZone>())
        zones->ClearSafeZones();
    PlayerSafeZone::isInSafeZone = false;
}

bool PlayerHealth::IsPlayerInLocker() const {
    return LockerInteraction::isPlayerInLocker;
}

const SceneObject* PlayerHealth::SafeExitButton() const {
    const SafeInteraction* safe = SafeInteraction::Instance.Get();
    return safe && safe->exitButton ? &safe->exitButton->Object() : nullptr;
}

void PlayerHealth::FindEscapeDoor() {
    DoorInteractionEscape* door = GetWorld().FindObjectOfType<DoorInteractionEscape>();
    if (!doorInteraction)
        doorInteraction = door;
    if (!triggerEscape)
        triggerEscape = door;
}

void PlayerHealth::ReportKnockoutCount() {
    if (DoorInteractionEscape* door = triggerEscape.Get())
        door->SetKnockouts(currentKnockouts);
}

// True when an ending took over. Without an escape door and its ending there is nothing to show,
// so the player gets up again rather than lying in the dark for good.
bool PlayerHealth::EndGameBadly() {
    ResetAllLockers();
    ClearPlayerSafeZones();
    DoorInteractionEscape* door = doorInteraction.Get();
    if (door && GetWorld().FindObjectOfType<EndingManager>()) {
        door->TriggerEscape(true);
        return true;
    }
    Log::Warning(
        Format("PlayerHealth: knockout limit passed ({0} of {1}): the game ends badly, but no "
               "escape door and ending are in the scene to end it; the player gets up again",
               currentKnockouts, maxKnockouts));
    return false;
}

void PlayerHealth::SendEnemyAway() {
    NavMeshAgent* enemyAgent = agent.Get();
    if (teleportPoints.empty() || !enemyAgent)
        return;
    const SceneObject* point =
        teleportPoints[size_t(GetWorld().GetRandom().Range(0, int(teleportPoints.size())))].Get();
    if (!point)
        return;
    enemyAgent->Warp(point->Position());
    enemyAgent->Object().SetPositionAndRotation(point->Position(), point->Rotation());
}

void PlayerHealth::HideEnemyAttackCamera() {
    if (EnemyPatrol* enemy = GetWorld().FindObjectOfType<EnemyPatrol>())
        if (SceneObject* camera = enemy->attackCamera.Get())
            camera->SetActive(false);
}

}  // namespace lk
