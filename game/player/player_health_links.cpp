// What the player's fall tells the rest of the house: the interactions switched off and on, the
// hiding places reset, the enemy sent away, and the end of the game. Each object is asked for
// before it is used; a house without one simply skips that step.
#include "game/enemy/enemy_patrol.h"
#include "game/enemy/locker_interaction.h"
#include "game/enemy/player_safe_zone.h"
#include "game/items/player_interaction.h"
#include "game/player/player_health.h"

namespace lk {

namespace {
template <class T>
void SetSceneInteraction(World& world, bool enabled) {
    if (T* found = world.FindObjectOfType<T>())
        found->SetInteractionEnabled(enabled);
}
}  // namespace

void PlayerHealth::DisableInteractions() {
    SetSceneInteraction<PlayerInteraction>(GetWorld(), false);
}

void PlayerHealth::EnableInteractions() {
    SetSceneInteraction<PlayerInteraction>(GetWorld(), true);
}

void PlayerHealth::ResetAllLockers() {
    // A player hidden when the blow fell comes round outside every hiding place.
    LockerInteraction::isPlayerInLocker = false;
}

void PlayerHealth::ClearPlayerSafeZones() {
    PlayerSafeZone::isInSafeZone = false;
}

bool PlayerHealth::IsPlayerInLocker() const {
    return LockerInteraction::isPlayerInLocker;
}

const SceneObject* PlayerHealth::SafeExitButton() const {
    return nullptr;
}

void PlayerHealth::ReportKnockoutCount() {
    Log::Info(Format("PlayerHealth: down {0} of {1} times survived", currentKnockouts, maxKnockouts));
}

// True when an ending took over. Without the escape door there is no ending to show, so the
// player gets up again rather than lying in the dark for good.
bool PlayerHealth::EndGameBadly() {
    ResetAllLockers();
    ClearPlayerSafeZones();
    Log::Warning(
        Format("PlayerHealth: knockout limit passed ({0} of {1}): the game ends badly, but no "
               "escape door is in the scene to end it; the player gets up again",
               currentKnockouts, maxKnockouts));
    return false;
}

void PlayerHealth::SendEnemyAway() {
    NavMeshAgent* enemyAgent = agent.Get();
    if (teleportPoints.empty() || !enemyAgent)
        return;
    const SceneObject* point = teleportPoints[size_t(Random::Range(0, int(teleportPoints.size())))].Get();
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
