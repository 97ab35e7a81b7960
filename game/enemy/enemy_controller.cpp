#include "game/enemy/enemy_controller.h"

#include <cmath>

#include "game/common/tags.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(EnemyController)

namespace {
constexpr float kIdleSpeed = 1;
constexpr float kAggressiveSpeed = 2;
constexpr float kPauseSeconds = 4;
constexpr float kGiveUpSeconds = 8;
// The pause waits for the arrival it began with; a destination that never comes nearer must not
// hold the patrol for ever.
constexpr float kArrivalTimeout = 10;
// Sight runs at chest height from both sides: along the ground from foot to foot a ray would
// graze the floor it stands on.
constexpr float kSightHeight = 1.2f;
}  // namespace

void EnemyController::Reflect(FieldVisitor& v) {
    v.Editor("target", target);
    v.Editor("patrolPoints", patrolPoints);
    v.State("agent", agent);
    v.State("currentPatrolIndex", currentPatrolIndex);
    v.Editor("fieldOfViewAngle", fieldOfViewAngle);
    v.Editor("detectionRange", detectionRange);
    v.Editor("patrolReachedDistance", patrolReachedDistance);
    v.State("isChasingPlayer", isChasingPlayer);
    v.State("isReturningToPatrol", isReturningToPatrol);
    v.State("enemyState", enemyState);
}

void EnemyController::Start() {
    agent = GetComponent<NavMeshAgent>();
    if (!agent) {
        Log::Error("EnemyController: no NavMeshAgent on '" + Object().Path() + "'; it stays where it is.");
        SetEnabled(false);
        return;
    }
    StartPatrol();
}

void EnemyController::StartPatrol() {
    GoToRandomPatrolPoint();
    SetEnemyState(IdleState);
}

// Drawn among the points that are there, so the draw always ends (an empty list logs once).
void EnemyController::GoToRandomPatrolPoint() {
    int present = 0;
    for (const Ref<SceneObject>& point : patrolPoints)
        present += point ? 1 : 0;
    if (present == 0) {
        if (!warnedNoPoints_)
            Log::Warning("EnemyController: no patrol points on '" + Object().Path() + "'.");
        warnedNoPoints_ = true;
        return;
    }
    int pick = GetWorld().GetRandom().Range(0, present);
    for (int i = 0; i < int(patrolPoints.size()); ++i) {
        if (!patrolPoints[size_t(i)] || pick-- > 0)
            continue;
        currentPatrolIndex = i;
        SetDestination(patrolPoints[size_t(i)]->Position());
        return;
    }
}

void EnemyController::SetEnemyState(int newState) {
    enemyState = newState;
    if (newState == IdleState)
        agent->speed = kIdleSpeed;
    else if (newState == AggressiveState)
        agent->speed = kAggressiveSpeed;
}

bool EnemyController::IsPlayerVisible() {
    if (!target)
        return false;
    const Vec3 eye = Object().Position() + Vec3(0, kSightHeight, 0);
    const Vec3 toTarget = target->Position() + Vec3(0, kSightHeight, 0) - eye;
    if (glm::dot(toTarget, toTarget) <= 0)
        return false;
    const Vec3 direction = glm::normalize(toTarget);
    const Vec3 forward = Object().Rotation() * Vec3(0, 0, 1);
    const float angle = glm::degrees(std::acos(std::clamp(glm::dot(forward, direction), -1.0f, 1.0f)));
    if (angle >= fieldOfViewAngle / 2)
        return false;
    RaycastHit hit;
    const LayerMask defaults =
        kAllLayers & ~(LayerMask(1) << std::max(0, GetWorld().Layers().NameToLayer("IgnoreRaycast")));
    if (!GetWorld().GetService<Physics>().Raycast(Ray{eye, direction}, detectionRange, hit, defaults,
                                                  QueryTriggerInteraction::Ignore))
        return false;
    return hit.object->CompareTag(tags::kPlayer) || hit.object->IsChildOf(*target);
}

void EnemyController::StartChase() {
    // A pause under way would set patrol speed and a patrol point when it ends.
    if (IsRunning(patrolPause_))
        StopSequence(patrolPause_);
    isChasingPlayer = true;
    agent->SetStopped(false);
    SetEnemyState(AggressiveState);
}

void EnemyController::Update() {
    if (!agent)
        return;
    if (!isChasingPlayer) {
        if (IsPlayerVisible())
            StartChase();
        if (!isChasingPlayer) {
            if (agent->RemainingDistance() < patrolReachedDistance && !IsRunning(patrolPause_))
                patrolPause_ = StartSequence(PatrolPause());
            return;
        }
    }
    if (target)
        SetDestination(target->Position());
    if (!IsPlayerVisible() && !isReturningToPatrol) {
        isReturningToPatrol = true;
        returnToPatrol_ = StartSequence(ReturnToPatrolAfterDelay(kGiveUpSeconds));
    }
}

void EnemyController::SetDestination(Vec3 destination) {
    agent->SetDestination(destination);
}

Sequence EnemyController::PatrolPause() {
    agent->SetStopped(true);
    co_await WaitSeconds(kPauseSeconds);
    const float deadline = float(GetWorld().GetTime().time) + kArrivalTimeout;
    co_await WaitUntil([this, deadline] {
        return agent->RemainingDistance() < patrolReachedDistance ||
               float(GetWorld().GetTime().time) >= deadline;
    });
    GoToRandomPatrolPoint();
    SetEnemyState(IdleState);
    agent->SetStopped(false);
}

// A sighting meanwhile does not cancel the return: the chase takes up again on the next frame
// in which the target is seen.
Sequence EnemyController::ReturnToPatrolAfterDelay(float delay) {
    co_await WaitSeconds(delay);
    ReturnToPatrol();
}

void EnemyController::ReturnToPatrol() {
    isChasingPlayer = false;
    SetEnemyState(IdleState);
    isReturningToPatrol = false;
    StartPatrol();
}

}  // namespace lk
