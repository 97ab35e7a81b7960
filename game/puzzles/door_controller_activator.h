#pragma once
#include "engine/core.h"

namespace lk {

class DoorController;

/// A trigger volume on one side of a door that keeps the player from opening it from there: while
/// the player's body is inside (and no farther than `detectionRadius` from this object, in case
/// the leaving went unheard) the door is blocked for the player. The enemy is never kept out.
/// Per frame while the player is in range: one distance.
class DoorControllerActivator : public Behaviour {
    LK_BEHAVIOUR(DoorControllerActivator)
public:
    Ref<DoorController> doorController;
    Ref<SceneObject> player;
    float detectionRadius = 5;
    bool isPlayerInRange = false;

    void Reflect(FieldVisitor& v) override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void SetPlayerInRange(bool inRange);
};

}  // namespace lk
