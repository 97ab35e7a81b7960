/*
 * Turns the trigger events of an object tagged "Player" into a block on one door. Both events and
 * the per-frame distance check go through SetPlayerInRange, so the flag and the door's block
 * change together.
 */
#include "game/puzzles/door_controller_activator.h"

#include "engine/physics.h"
#include "game/puzzles/door_controller.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(DoorControllerActivator)

void DoorControllerActivator::Reflect(FieldVisitor& v) {
    v.Editor("doorController", doorController);
    v.Editor("player", player);
    v.Editor("detectionRadius", detectionRadius);
    v.State("isPlayerInRange", isPlayerInRange);
}

void DoorControllerActivator::Update() {
    if (!isPlayerInRange)
        return;
    // A player reference that has gone empty also lifts the block, so the door does not stay shut
    // to the player.
    if (!player || glm::distance(Object().Position(), player->Position()) > detectionRadius)
        SetPlayerInRange(false);
}

void DoorControllerActivator::OnTriggerEnter(Collider& other) {
    if (other.Object().CompareTag("Player"))
        SetPlayerInRange(true);
}

void DoorControllerActivator::OnTriggerExit(Collider& other) {
    if (other.Object().CompareTag("Player"))
        SetPlayerInRange(false);
}

void DoorControllerActivator::SetPlayerInRange(bool inRange) {
    isPlayerInRange = inRange;
    if (doorController)
        doorController->BlockDoorForPlayer(inRange);
}

}  // namespace lk
