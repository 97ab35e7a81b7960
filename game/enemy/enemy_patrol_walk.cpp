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
    currentPointIndex = DrawOtherPatrolIndex();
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

// A different point when there are two or more; with one (or none) it is index 0.
int EnemyPatrol::DrawOtherPatrolIndex() const {
    const int count = int(currentPatrolPoints.size());
    if (count < 2)
        return 0;
    int index = currentPointIndex;
    while (index == currentPointIndex)
        index = Random::Range(0, count);
    return index;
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
