/*
 * Opens and shuts a door by the player's distance and hands each change, with both clips, to
 * ShowDoorChange. Update compares isOpen, worked out afresh each frame, with wasOpen, the state
 * last handed over.
 */
#include "game/puzzles/side_to_side_door_controller.h"

#include "game/puzzles/door_state_display.h"
#include "game/puzzles/player_nearness.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(SideToSideDoorController)

void SideToSideDoorController::Reflect(FieldVisitor& v) {
    v.State("doorAnimator", doorAnimator);
    v.State("isOpen", isOpen);
    v.State("wasOpen", wasOpen);
    v.Editor("player", player);
    v.Editor("distanceToPlayer", distanceToPlayer);
    v.Editor("openSound", openSound);
    v.Editor("closeSound", closeSound);
    v.State("audioSource", audioSource);
}

void SideToSideDoorController::Start() {
    doorAnimator = GetComponent<Animator>();
    audioSource = GetComponent<AudioSource>();
}

void SideToSideDoorController::Update() {
    // Overwrites whatever OpenDoor or CloseDoor wrote since the last frame before anything
    // compares it, so those calls alone never move the door.
    isOpen = IsWithin(Object(), player, distanceToPlayer);
    if (isOpen == wasOpen)
        return;
    wasOpen = isOpen;
    ShowDoorChange(doorAnimator.Get(), audioSource.Get(), isOpen, openSound, closeSound);
}

}  // namespace lk
