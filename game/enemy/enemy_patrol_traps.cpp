// Setting his own traps: at the mode's intervals he walks to a trap not yet set, kneels for
// trapSetupDuration and switches it on, unless the player turns up first.
#include "game/enemy/enemy_patrol.h"

namespace lk {

namespace {
constexpr float kNoticeDistance = 2;  // a player this near ends the trap setting
constexpr float kTrapChaseDistance = 2.5f;
constexpr float kAbandonAnimationSpeed = 2.3f;
// A walk to a trap ends well within this on any house; one stuck for longer gives the trap up.
constexpr float kTrapWalkLimit = 60;
}  // namespace

Sequence EnemyPatrol::SetupTrap() {
    LogThrottled("SetupTrap() called");
    if (reactingToTrap)
        co_return;
    SceneObject* trap = DrawFreeTrap();
    if (!trap || !agent->SetDestination(trap->Position())) {
        LogThrottled("SetupTrap(): no trap left to set");
        SetNextTrapSetupTime();
        co_return;
    }
    isSettingTrap = true;
    SetFlag(animator.Get(), "isSettingTrap", false);
    ShowWalking(animator.Get());
    agent->SetStopped(false);
    agent->speed = patrolSpeed;
    UpdateAnimatorSpeed();

    for (float walked = 0; agent->RemainingDistance() > stoppingDistance;
         walked += GetWorld().GetTime().deltaTime) {
        if (PlayerInterruptsTrap() || walked > kTrapWalkLimit) {
            AbandonTrap();
            if (!reactingToTrap && walked <= kTrapWalkLimit)
                RunAtPlayer();
            co_return;
        }
        co_await NextFrame();
    }
    if (PlayerInterruptsTrap()) {
        AbandonTrap();
        if (animator)
            animator->speed = kAbandonAnimationSpeed;
        if (!reactingToTrap)
            RunAtPlayer();
        co_return;
    }
    agent->SetStopped(true);
    agent->ResetPath();
    agent->speed = 0;
    SetFlag(animator.Get(), "isWalking", false);
    SetFlag(animator.Get(), "isSettingTrap", true);
    co_await WaitSeconds(trapSetupDuration);

    if (!isSettingTrap)  // broken off meanwhile
        co_return;
    UpdateAnimatorSpeed();
    trap->SetActive(true);
    if (trapSetupSound && audioSource)
        audioSource->PlayOneShot(trapSetupSound);
    Log::Info(Format("EnemyPatrol: trap '{0}' set", trap->Name()));
    SetFlag(animator.Get(), "isSettingTrap", false);
    isSettingTrap = false;
    SetNextTrapSetupTime();
    agent->SetStopped(false);
    agent->speed = patrolSpeed;
    UpdateAnimatorSpeed();
    GoToNextPatrolPoint();
}

// Uniformly among the traps not yet set; null when every one is.
SceneObject* EnemyPatrol::DrawFreeTrap() const {
    int free = 0;
    for (const Ref<SceneObject>& trap : traps)
        free += trap && !trap->ActiveSelf() ? 1 : 0;
    if (free == 0)
        return nullptr;
    int pick = GetWorld().GetRandom().Range(0, free);
    for (const Ref<SceneObject>& trap : traps)
        if (trap && !trap->ActiveSelf() && pick-- == 0)
            return trap.Get();
    return nullptr;
}

bool EnemyPatrol::PlayerInterruptsTrap() {
    if (reactingToTrap || CanSeePlayer())
        return true;
    return player && glm::distance(Object().Position(), player->Position()) <= kNoticeDistance;
}

// Called from inside the trap-setting sequence, so it clears the flags and leaves the sequence
// to end by itself.
void EnemyPatrol::AbandonTrap() {
    SetFlag(animator.Get(), "isSettingTrap", false);
    isSettingTrap = false;
    setupTrapSequence_ = {};
    SetNextTrapSetupTime();
}

void EnemyPatrol::HandleTrapSetupState(float distanceToPlayer) {
    LogThrottled("HandleTrapSetupState() called");
    if (distanceToPlayer <= kTrapChaseDistance || CanSeePlayer()) {
        BreakOffTrap();
        SetNextTrapSetupTime();
        RunAtPlayer();
        return;
    }
    SetFlag(animator.Get(), "isInspecting", false);
}

}  // namespace lk
