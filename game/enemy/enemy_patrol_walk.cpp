// Patrolling: walking to a point, waiting and looking around there, then on to another.
#include "game/enemy/enemy_patrol.h"

namespace lk {

void EnemyPatrol::GoToNextPatrolPoint() {
    LogThrottled("GoToNextPatrolPoint() called");
    if (currentPatrolPoints.empty())
        return;
    currentPointIndex = std::clamp(currentPointIndex, 0, int(currentPatrolPoints.size()) - 1);
    agent->SetStopped(false);
    agent->speed = patrolSpeed;
    if (animator)
        animator->speed = patrolSpeed;
    ShowWalking(animator.Get());
    if (SceneObject* point = currentPatrolPoints[size_t(currentPointIndex)].Get())
        agent->SetDestination(point->Position());
}

void EnemyPatrol::Patrol() {
    if (isHandlingAlarm)
        return;
    LogThrottled("Patrol() called");
    isPatrolling = true;
    if (!isSlowed) {
        agent->speed = patrolSpeed;
        UpdateAnimatorSpeed();
    }
    if (CanSeePlayer()) {
        StartChase();
        return;
    }
    TurnTowardsMotion();
    // Paths are computed at once when a destination is set, so none is ever still pending here.
    if (waiting)
        return;
    if (agent->RemainingDistance() <= reachDistance) {
        SwitchToInspecting();
        StartSequence(WaitAtPoint());
    }
}

Sequence EnemyPatrol::WaitAtPoint() {
    LogThrottled("WaitAtPoint() called");
    waiting = true;
    UpdateAnimatorSpeed();
    co_await WaitSeconds(waitTime);
    if (isKnockedOut) {
        waiting = false;
        co_return;
    }
    currentPointIndex = DrawOtherIndex(currentPointIndex, int(currentPatrolPoints.size()));
    agent->SetStopped(false);
    agent->speed = patrolSpeed;
    ShowWalking(animator.Get());
    UpdateAnimatorSpeed();
    GoToNextPatrolPoint();
    waiting = false;
    isPatrolling = false;
    if (waitForPatrolBeforeTrap && !reactingToTrap) {
        waitForPatrolBeforeTrap = false;
        setupTrapSequence_ = StartSequence(SetupTrap());
    }
}

// A different point when there are two or more, drawn among the others; with one (or none) 0.
int EnemyPatrol::DrawOtherIndex(int current, int count) {
    if (count < 2)
        return 0;
    const int other = GetWorld().GetRandom().Range(0, count - 1);
    return other >= current ? other + 1 : other;
}

void EnemyPatrol::SwitchToInspecting() {
    LogThrottled("SwitchToInspecting() called");
    agent->SetStopped(true);
    agent->ResetPath();
    agent->speed = 0;
    ShowInspecting(animator.Get());
    UpdateAnimatorSpeed();
}

}  // namespace lk
