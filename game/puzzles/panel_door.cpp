/*
 * Swings a cover between open and shut, one swing at a time. ToggleDoor picks the direction, Swing
 * raises `isAnimating` and plays clip and sound, and the EndOfSwing sequence lowers it when the
 * clip's length has passed.
 */
#include "game/puzzles/panel_door.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(PanelDoor)

void PanelDoor::Reflect(FieldVisitor& v) {
    v.Editor("openDoorAnimation", openDoorAnimation);
    v.Editor("closeDoorAnimation", closeDoorAnimation);
    v.Editor("openDoorSound", openDoorSound);
    v.Editor("closeDoorSound", closeDoorSound);
    v.Editor("interactionDistance", interactionDistance);
    v.State("animator", animator);
    v.State("audioSource", audioSource);
    v.State("isDoorOpen", isDoorOpen);
    v.State("isAnimating", isAnimating);
    v.State("playerTransform", playerTransform);
}

void PanelDoor::Start() {
    animator = GetComponent<Animator>();
    audioSource = GetComponent<AudioSource>();
    playerTransform = GetWorld().FindWithTag("Player");
    if (!playerTransform)
        Log::Error("Player with tag 'Player' not found in the scene.");
}

void PanelDoor::HandleTouch() {
    if (IsPlayerWithinDistance())
        ToggleDoor();
    else
        Log::Info("Player is too far to interact with the door.");
}

// A player exactly at the distance counts as near; if Start found no player, the answer is false.
bool PanelDoor::IsPlayerWithinDistance() const {
    return playerTransform &&
           glm::distance(playerTransform->Position(), Object().Position()) <= interactionDistance;
}

void PanelDoor::ToggleDoor() {
    if (isAnimating)
        return;
    if (isDoorOpen)
        CloseDoor();
    else
        OpenDoor();
}

void PanelDoor::OpenDoor() {
    // Set as the swing begins, so the flag names the side the cover is heading for.
    isDoorOpen = true;
    Swing(openDoorAnimation, openDoorSound);
}

void PanelDoor::CloseDoor() {
    isDoorOpen = false;
    Swing(closeDoorAnimation, closeDoorSound);
}

// The cover is moving for its clip's length; without a controller or clip the swing has no length
// and the next tap is heard at once, so a missing clip can never lock the cover.
void PanelDoor::Swing(const Asset<AnimationClip>& clip, const Asset<AudioClip>& sound) {
    // Raised before EndOfSwing starts: with 0 seconds that sequence does not wait, and raising the
    // flag after it could leave the cover locked.
    isAnimating = true;
    float seconds = 0;
    if (animator && clip) {
        animator->Play(clip->name);
        seconds = clip->length;
    }
    StartSequence(EndOfSwing(seconds));
    if (sound && audioSource)
        audioSource->PlayOneShot(sound);
}

Sequence PanelDoor::EndOfSwing(float seconds) {
    if (seconds > 0)
        co_await WaitSeconds(seconds);
    OnAnimationComplete();
}

}  // namespace lk
