// The chase: starting it on a sighting, steering towards the player (or as near as the mesh
// allows), and giving up.
#include "game/enemy/enemy_patrol.h"
#include "game/enemy/locker_interaction.h"

namespace lk {

namespace {
constexpr float kLockerKnockoutReach = 2.5f;
constexpr float kPauseBeforePatrol = 5;
constexpr float kInspectBeforePause = 0.1f;
}  // namespace

void EnemyPatrol::StartChase() {
    LogThrottled("StartChase() called");
    if (IsBusyWithKnockoutOrStun())  // a voice heard meanwhile cuts nothing short
        return;
    reactingToTrap = false;
    if (!CanSeePlayer())  // which also refuses a player in a safe zone
        return;
    if (isSettingTrap)
        BreakOffTrap();
    PlayDetectionSound();
    RunAtPlayer();
}

void EnemyPatrol::RunAtPlayer() {
    isChasing = true;
    agent->speed = attackSpeed;
    UpdateAnimatorSpeed();
    ShowWalking(animator.Get());
    ChasePlayer();
    timeSinceLastSeenPlayer = 0;
    TurnHeadTowardsPlayer();
}

void EnemyPatrol::BreakOffTrap() {
    if (setupTrapSequence_)
        StopSequence(setupTrapSequence_);
    SetFlag(animator.Get(), "isSettingTrap", false);
    isSettingTrap = false;
}

void EnemyPatrol::ChasePlayer() {
    LogThrottled("ChasePlayer() called");
    if (IsBusyWithKnockoutOrStun())
        return;
    if (animator)
        animator->applyRootMotion = false;
    if (!isSlowed) {
        agent->speed = attackSpeed;
        UpdateAnimatorSpeed();
    }
    if (!player)
        return;
    const Vec3 target = player->Position();
    if (agent->CalculatePath(target, path_) && path_.status == NavMeshPathStatus::PathComplete) {
        agent->SetDestination(target);
        ShowWalking(animator.Get());
        isSettingTrap = false;
        SetFlag(animator.Get(), "isSettingTrap", false);
        StopClosestPointWatch();  // the player is within reach again: no arrival to wait for
        TurnTowardsMotion();
        return;
    }
    const Vec3 closest = GetClosestNavigablePoint(target);
    const bool none = glm::dot(closest, closest) < 1e-10f;
    if (none) {
        // A hidden player keeps the chase going; anyone else out of reach ends it.
        if (!LockerInteraction::isPlayerInLocker)
            StopChasingPlayer();
        return;
    }
    agent->SetDestination(closest);
    SetFlag(animator.Get(), "isWalking", true);
    if (LockerInteraction::isPlayerInLocker) {
        if (glm::distance(Object().Position(), target) <= kLockerKnockoutReach)
            StartKnockout();
    } else if (!IsRunning(closestPointSequence_)) {
        // One watch for the arrival is enough, however many frames the player stays out of reach.
        closestPointSequence_ = StartSequence(SwitchToInspectingAfterReachingClosestPoint());
    }
}

Vec3 EnemyPatrol::GetClosestNavigablePoint(Vec3 targetPosition) {
    LogThrottled("GetClosestNavigablePoint() called");
    NavMeshHit hit;
    if (GetWorld().GetService<Navigation>().SamplePosition(targetPosition, sampleRadius, hit))
        return hit.position;
    return Vec3(0);
}

void EnemyPatrol::StopChasingPlayer() {
    LogThrottled("StopChasingPlayer() called");
    isChasing = false;
    SwitchToInspecting();
    StartSequence(StopBeforePatrol());
}

Sequence EnemyPatrol::StopBeforePatrol() {
    LogThrottled("StopBeforePatrol() called");
    StopClosestPointWatch();  // the chase is over: a leftover watch must not start another pause
    isChasing = false;
    waiting = true;
    SwitchToInspecting();
    TurnHeadTowardsPlayer();  // the head starts back to its rest
    co_await WaitSeconds(kPauseBeforePatrol);
    waiting = false;
    agent->speed = patrolSpeed;
    UpdateAnimatorSpeed();
    agent->SetStopped(false);
    SetFlag(animator.Get(), "isInspecting", false);
    GoToNextPatrolPoint();  // the point it walked to before the chase
}

Sequence EnemyPatrol::SwitchToInspectingAfterReachingClosestPoint() {
    LogThrottled("SwitchToInspectingAfterReachingClosestPoint() called");
    while (agent->RemainingDistance() > agent->stoppingDistance)
        co_await NextFrame();
    SwitchToInspecting();
    co_await WaitSeconds(kInspectBeforePause);
    closestPointSequence_ = {};  // this watch is done, and the pause must not stop it mid-step
    StartSequence(StopBeforePatrol());
}

}  // namespace lk
