// What the house tells him: an arrow trap that fired, a door the player opened near him, and the
// alarm of the switch panel or the safe. None of them cuts a knockout or a stun short.
#include "game/enemy/enemy_patrol.h"

namespace lk {

namespace {
constexpr float kRunAnimationSpeed = 2.3f;
constexpr float kPauseAfterTrap = 6;
constexpr float kLookAroundAtAlarm = 8;
constexpr float kAlarmTrapDelay = 60;  // the next trap waits at least this long after an alarm
constexpr int kPanelAlarmPoint = 3;
constexpr int kSafeAlarmPoint = 6;
// A run to a point ends well within this on any house; one stuck for longer gives up there.
constexpr float kRunLimit = 60;
}  // namespace

// Stopping every sequence also stops what each would have reset on its way out: the waits, the
// slow-down, the trap setting, the alarm run and the watch for the nearest point.
void EnemyPatrol::StopEverySequence() {
    StopAllSequences();
    setupTrapSequence_ = closestPointSequence_ = knockoutSequence_ = stunSequence_ = countdownSequence_ = {};
    waiting = false;
    isSettingTrap = false;
    isHandlingAlarm = false;
    if (isSlowed) {
        isSlowed = false;
        if (animator)
            animator->speed = originalAnimatorSpeed;
    }
    SetFlag(animator.Get(), "isSettingTrap", false);
    SetFlag(enemyAnimator.Get(), "isAttack", false);
}

void EnemyPatrol::OnTrapTriggered(Vec3 position) {
    LogThrottled("OnTrapTriggered() called");
    if (IsBusyWithKnockoutOrStun() || reactingToTrap || isChasing)
        return;
    currentTrapPosition = position;
    StopEverySequence();
    reactingToTrap = true;
    isChasing = false;
    waitForPatrolBeforeTrap = false;
    SetFlag(animator.Get(), "isInspecting", false);
    SetFlag(animator.Get(), "isWalking", true);
    agent->speed = attackSpeed;
    if (animator)
        animator->speed = kRunAnimationSpeed;
    agent->SetDestination(currentTrapPosition);
    agent->SetStopped(false);
    Log::Info(Format("Враг реагирует на ловушку. Направляется к позиции: {0}", currentTrapPosition));
}

void EnemyPatrol::HandleTrapReaction() {
    LogThrottled("HandleTrapReaction() called");
    if (agent->RemainingDistance() <= stoppingDistance) {
        agent->SetStopped(true);
        agent->ResetPath();
        ShowInspecting(animator.Get());
        reactingToTrap = false;
        SetNextTrapSetupTime();
        StartSequence(ResumePatrolAfterTrap());
        return;
    }
    agent->speed = attackSpeed;
    if (CanSeePlayer()) {
        reactingToTrap = false;
        agent->SetStopped(false);
        ShowWalking(animator.Get());
        StartChase();
    }
}

// He looks around where the trap fired, counted as a wait so that the patrol step starts no
// second one beside it, then heads for another point.
Sequence EnemyPatrol::ResumePatrolAfterTrap() {
    LogThrottled("ResumePatrolAfterTrap() called");
    waiting = true;
    UpdateAnimatorSpeed();
    co_await WaitSeconds(kPauseAfterTrap);
    waiting = false;
    currentPointIndex = DrawOtherIndex(currentPointIndex, int(patrolPoints.size()));
    GoToNextPatrolPoint();
}

// Only doors the player opens count; he walks towards the player without starting a chase, so
// unless he then sees the player he goes on as on patrol.
void EnemyPatrol::OnDoorOpened(SceneObject& door, bool openedByPlayer) {
    LogThrottled("OnDoorOpened() called");
    if (!openedByPlayer || IsBusyWithKnockoutOrStun())
        return;
    if (glm::distance(Object().Position(), door.Position()) > doorReactionDistance)
        return;
    agent->SetStopped(false);  // also from a wait at a point, where the agent stands stopped
    ChasePlayer();
}

void EnemyPatrol::OnAlarmTriggered(AlarmSource source) {
    LogThrottled("OnAlarmTriggered() called");
    if (IsBusyWithKnockoutOrStun())
        return;
    nextTrapSetupTime =
        Now() + kAlarmTrapDelay + GetWorld().GetRandom().Range(trapSetupMinTime, trapSetupMaxTime);
    StopEverySequence();
    waitForPatrolBeforeTrap = false;
    reactingToTrap = false;
    SetFlag(animator.Get(), "isWalking", false);
    SetFlag(animator.Get(), "isInspecting", false);
    agent->speed = attackSpeed;
    if (animator)
        animator->speed = kRunAnimationSpeed;
    if (source == AlarmSource::Panel)
        GoToAlarmPoint(kPanelAlarmPoint);
    else if (source == AlarmSource::Safe)
        GoToAlarmPoint(kSafeAlarmPoint);
}

void EnemyPatrol::GoToAlarmPoint(int pointIndex) {
    LogThrottled("GoToAlarmPoint() called");
    if (pointIndex < 0 || pointIndex >= int(patrolPoints.size()) || !patrolPoints[size_t(pointIndex)])
        return;
    isChasing = false;
    reactingToTrap = false;
    isHandlingAlarm = true;
    currentPointIndex = pointIndex;
    agent->speed = attackSpeed;
    if (animator)
        animator->speed = kRunAnimationSpeed;
    agent->SetStopped(false);  // a wait stopped it; stopped, he would never arrive
    agent->SetDestination(patrolPoints[size_t(pointIndex)]->Position());
    SetFlag(animator.Get(), "isWalking", true);
    StartSequence(StopAtAlarmPoint());
}

Sequence EnemyPatrol::StopAtAlarmPoint() {
    LogThrottled("StopAtAlarmPoint() called");
    for (float ran = 0; agent->RemainingDistance() > stoppingDistance && ran < kRunLimit;
         ran += GetWorld().GetTime().deltaTime)
        co_await NextFrame();
    SwitchToInspecting();
    co_await WaitSeconds(kLookAroundAtAlarm);
    isHandlingAlarm = false;
    agent->speed = patrolSpeed;
    if (animator)
        animator->speed = patrolSpeed;
    agent->SetStopped(false);
    SetFlag(animator.Get(), "isInspecting", false);
    GoToNextPatrolPoint();
}

}  // namespace lk
