// The walk and look-around flags from the agent's motion, the animation speed rule, and the
// slow-down after a nail hit.
#include "game/enemy/enemy_patrol.h"

namespace lk {

namespace {
constexpr float kSlowFactor = 0.4f;
constexpr float kSlowDownSeconds = 1.5f;
constexpr float kMovingSpeedSquared = 0.1f;
// The chase's clip speed after a slow-down ends, whatever attackSpeed is.
constexpr float kRestoredChaseAnimationSpeed = 2.3f;
}  // namespace

void EnemyPatrol::UpdateAnimatorSpeed() {
    Animator* controller = animator.Get();
    if (!controller)
        return;
    const bool walking = GetFlag(controller, "isWalking");
    const float slow = isSlowed ? kSlowFactor : 1;
    // The still poses come first and play at 1 even while he is slowed. The walk to a trap is not
    // one of them and falls through: with patrolSpeed 2 after a nail hit it plays at 2 * 0.4 =
    // 0.8.
    if (isKnockedOut || (isSettingTrap && !walking) || GetFlag(controller, "isInspecting"))
        controller->speed = 1;
    else if (isChasing || isHandlingAlarm || reactingToTrap)
        controller->speed = attackSpeed * slow;
    else if (walking)
        controller->speed = patrolSpeed * slow;
    else
        controller->speed = 1;
}

void EnemyPatrol::CheckAgentMovement() {
    LogThrottled("CheckAgentMovement() called");
    const Vec3 velocity = agent->Velocity();
    if (glm::dot(velocity, velocity) > kMovingSpeedSquared) {
        ShowWalking(enemyAnimator.Get());
        return;
    }
    SetFlag(enemyAnimator.Get(), "isWalking", false);
    if (!isChasing && !isSettingTrap)
        SetFlag(enemyAnimator.Get(), "isInspecting", true);
}

void EnemyPatrol::SlowDown() {
    // A second hit during a slow-down neither prolongs it nor compounds the factor to 0.4 * 0.4 =
    // 0.16.
    if (isSlowed || !agent)
        return;
    isSlowed = true;
    agent->speed *= kSlowFactor;
    UpdateAnimatorSpeed();
    if (animator)
        animator->speed = kSlowFactor * originalAnimatorSpeed;
    StartSequence(RestoreSpeedAfterDelay(kSlowDownSeconds));
}

Sequence EnemyPatrol::RestoreSpeedAfterDelay(float delay) {
    co_await WaitSeconds(delay);
    // Cleared before UpdateAnimatorSpeed reads it. The agent's speed is set afresh below, not
    // divided back, so a change made meanwhile cannot skew it.
    isSlowed = false;
    if (isChasing || isHandlingAlarm) {
        agent->speed = attackSpeed;
        if (animator)
            animator->speed = kRestoredChaseAnimationSpeed;
        co_return;
    }
    agent->speed = patrolSpeed;
    UpdateAnimatorSpeed();
}

}  // namespace lk
