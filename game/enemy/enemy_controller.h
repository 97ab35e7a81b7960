#pragma once
#include <vector>

#include "engine/core.h"
#include "engine/navigation.h"
#include "engine/physics.h"

namespace lk {

/// A simple patroller for any scene (content/templates/enemy_controller.yaml), on an object with
/// a NavMeshAgent: it walks at speed 1 between randomly drawn `patrolPoints`, pausing 4 s at
/// each; seeing `target` (within half of `fieldOfViewAngle` of its forward and a clear ray of
/// `detectionRange`) it chases at speed 2, and 8 s after it first loses sight it gives up and
/// patrols again. Its pause and return are timed sequences it owns, each running at most once.
/// Per frame: one angle test and, within the cone, one ray cast; no allocation.
class EnemyController : public Behaviour {
    LK_BEHAVIOUR(EnemyController)
public:
    static constexpr int IdleState = 0;
    static constexpr int AggressiveState = 1;

    Ref<SceneObject> target;
    std::vector<Ref<SceneObject>> patrolPoints;
    Ref<NavMeshAgent> agent;
    int currentPatrolIndex = 0;
    float fieldOfViewAngle = 130;
    float detectionRange = 30;
    float patrolReachedDistance = 0.5f;
    bool isChasingPlayer = false;
    bool isReturningToPatrol = false;
    int enemyState = IdleState;

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void StartPatrol();
    bool IsPlayerVisible();
    void StartChase();
    void SetDestination(Vec3 destination);
    void ReturnToPatrol();
    void SetEnemyState(int newState);
    Sequence PatrolPause();
    Sequence ReturnToPatrolAfterDelay(float delay);

private:
    void GoToRandomPatrolPoint();
    SequenceHandle patrolPause_;
    SequenceHandle returnToPatrol_;
    bool warnedNoPoints_ = false;
};

}  // namespace lk
