/*
 * Drives a door animator from the player's distance: Start finds the animator, and Update passes
 * on only changes of nearness, with isOpen as the memory of the last one.
 */
#include "game/puzzles/second_door_controller.h"

#include "game/puzzles/player_nearness.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(SecondDoorController)

void SecondDoorController::Reflect(FieldVisitor& v) {
    v.State("doorAnimator", doorAnimator);
    v.State("isOpen", isOpen);
    v.Editor("player", player);
    v.Editor("distanceToPlayer", distanceToPlayer);
}

void SecondDoorController::Start() {
    doorAnimator = GetComponent<Animator>();
}

void SecondDoorController::Update() {
    const bool near = IsWithin(Object(), player, distanceToPlayer);
    if (near == isOpen)
        return;
    // Stored before the animator test, so the state follows the player even on an object without
    // an Animator.
    isOpen = near;
    if (doorAnimator)
        doorAnimator->SetBool("IsOpen", isOpen);
}

}  // namespace lk
