// The frame step: every frame, in a fixed order, what the enemy does about the player, its
// patrol, its looks and its traps. Each step that "ends" the frame step returns early.
#include <cmath>

#include "game/enemy/enemy_patrol.h"
#include "game/enemy/locker_interaction.h"
#include "game/enemy/player_safe_zone.h"
#include "game/player/ladder_interaction.h"

namespace lk {

namespace {
constexpr float kLockerKnockoutReach = 2.5f;  // from a chased player hidden in a locker
constexpr float kKnockoutReach = 2.2f;        // horizontally, from the attack centre
constexpr float kKnockoutHeight = 2;          // vertically
constexpr float kTrapBreakOffDistance = 2;    // a player this near ends a trap setting
constexpr float kCloseChaseDistance = 1.5f;   // horizontally: a chase starts whatever the sight test says
}  // namespace

void EnemyPatrol::Update() {
    LogThrottled("Update() called");
    if (!isKnockedOut)
        CheckAgentMovement();
    UpdateAnimatorSpeed();
    if (reactingToTrap) {
        HandleTrapReaction();
        return;
    }
    // Without a player there is nothing to chase or knock out; a stunned enemy does nothing more.
    if (player ? !FollowPlayer(*player) : isKnockedOut)
        return;
    if (!isChasing)
        Patrol();
    LookAroundWhenIdle();
    SetTrapWhenDue();
}

bool EnemyPatrol::FollowPlayer(SceneObject& target) {
    const Vec3 centre = AttackCenter().Position(), at = target.Position();
    const float horizontal = glm::length(Vec2(at.x - centre.x, at.z - centre.z));
    const float vertical = std::abs(at.y - centre.y);
    if (LockerInteraction::isPlayerInLocker && isChasing) {
        if (glm::distance(Object().Position(), at) <= kLockerKnockoutReach) {
            StartKnockout();
            return false;
        }
        ChasePlayer();  // hiding does not end a chase
    }
    HoldAttackPose(target);
    if (isKnockedOut)
        return false;
    if (GetFlag(enemyAnimator.Get(), "isAttack")) {
        SetFlag(enemyAnimator.Get(), "isWalking", false);
        SetFlag(enemyAnimator.Get(), "isInspecting", false);
        return false;
    }
    if (IsInKnockoutReach(target, horizontal, vertical)) {
        StartKnockout();
        return false;
    }
    if (isSettingTrap) {
        KeepSettingTrapOrChase(target);
        return false;
    }
    // Only on his own floor: a player straight above him in the attic would otherwise keep him
    // standing under the ceiling, chasing for ever and never forgetting.
    if (horizontal <= kCloseChaseDistance && vertical <= kKnockoutHeight) {
        StartChase();
        return true;
    }
    if (CanSeePlayer()) {
        if (!isChasing)
            StartChase();
        ChasePlayer();
        timeSinceLastSeenPlayer = 0;
    } else if (isChasing) {
        timeSinceLastSeenPlayer += GetWorld().GetTime().deltaTime;
        if (timeSinceLastSeenPlayer >= timeToForgetPlayer)
            StartSequence(StopBeforePatrol());
        else
            ChasePlayer();
    }
    TurnHeadTowardsPlayer();
    return true;
}

// While the blow is played the agent stands still and the enemy keeps facing the player.
void EnemyPatrol::HoldAttackPose(SceneObject& target) {
    if (!GetFlag(enemyAnimator.Get(), "isAttack")) {
        if (!agent->Enabled() && !isKnockedOut) {  // a stunned enemy's agent stays off until he gets up
            agent->SetEnabled(true);
            agent->SetStopped(false);
        }
        return;
    }
    if (agent->Enabled()) {
        agent->SetStopped(true);
        agent->SetEnabled(false);
    }
    Vec3 toPlayer = target.Position() - Object().Position();
    toPlayer.y = 0;
    if (glm::dot(toPlayer, toPlayer) <= 0)
        return;
    const Quat facing = LookRotation(glm::normalize(toPlayer));
    Object().SetRotation(glm::slerp(Object().Rotation(), facing, std::clamp(headTurnSpeed, 0.0f, 1.0f)));
}

// The cheap tests come first; the outcome is the same as in any order.
bool EnemyPatrol::IsInKnockoutReach(SceneObject& target, float horizontal, float vertical) {
    if (horizontal > kKnockoutReach || vertical > kKnockoutHeight || !canKnockoutPlayer)
        return false;
    if (!PlayerSafeZone::isInSafeZone && !LadderInteraction::isClimbing && IsPlayerVisible())
        return true;
    // On a ladder together: the climb does not protect the player.
    return IsOnLadder(&AttackCenter()) && IsOnLadder(&target);
}

void EnemyPatrol::KeepSettingTrapOrChase(SceneObject& target) {
    const float distance = glm::distance(Object().Position(), target.Position());
    if (!CanSeePlayer() && distance > kTrapBreakOffDistance) {
        UpdateAnimatorSpeed();
        HandleTrapSetupState(distance);
        return;
    }
    BreakOffTrap();
    SetNextTrapSetupTime();
    RunAtPlayer();
}

void EnemyPatrol::LookAroundWhenIdle() {
    Animator* controller = animator.Get();
    if (isSettingTrap || !controller || !controller->GetCurrentStateInfo(0).IsName("Idle"))
        return;
    if (!GetFlag(controller, "isWalking") && !GetFlag(controller, "isInspecting"))
        ShowInspecting(controller);
}

void EnemyPatrol::SetTrapWhenDue() {
    if (isHardModeWithAllIndicators || isChasing || isSettingTrap)
        return;
    if (Now() < nextTrapSetupTime || reactingToTrap || CanSeePlayer())
        return;
    // Patrolling or waiting: the trap is set when the current wait ends.
    if (isPatrolling || waiting) {
        waitForPatrolBeforeTrap = true;
        return;
    }
    UpdateAnimatorSpeed();
    setupTrapSequence_ = StartSequence(SetupTrap());
}

}  // namespace lk
