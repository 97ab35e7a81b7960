/*
 * Compares the door's place with the zone on every frame, and passes the result to the shared
 * display code only when it differs from the state shown last.
 */
#include "game/puzzles/zone_restricted_door_controller.h"

#include "game/puzzles/door_state_display.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ZoneRestrictedDoorController)

void ZoneRestrictedDoorController::Reflect(FieldVisitor& v) {
    v.State("doorAnimator", doorAnimator);
    v.State("isOpen", isOpen);
    v.State("wasOpen", wasOpen);
    v.Editor("zoneCollider", zoneCollider);
    v.Editor("openSound", openSound);
    v.Editor("closeSound", closeSound);
    v.State("audioSource", audioSource);
}

void ZoneRestrictedDoorController::Start() {
    doorAnimator = GetComponent<Animator>();
    audioSource = GetComponent<AudioSource>();
    if (!zoneCollider)
        Log::Error("Zone collider not assigned on door " + Object().Path() + ".");
}

void ZoneRestrictedDoorController::Update() {
    // A missing zone reads as outside, so such a door stays shut instead of failing on null.
    isOpen = zoneCollider && zoneCollider->WorldBounds().Contains(Object().Position());
    if (isOpen == wasOpen)
        return;
    wasOpen = isOpen;
    ShowDoorChange(doorAnimator.Get(), audioSource.Get(), isOpen, openSound, closeSound);
}

}  // namespace lk
