/*
 * Turns the player's distance into open and shut changes of an animator, with one sound per
 * change. Start gathers the components, Update compares this frame's nearness with the remembered
 * isPlayerNear, and SetNear acts on a difference and stores it, so nothing repeats while the
 * player stays on one side.
 */
#include "game/puzzles/proximity_animator.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ProximityAnimator)

void ProximityAnimator::Reflect(FieldVisitor& v) {
    v.Editor("player", player);
    v.Editor("activationDistance", activationDistance);
    v.Editor("openSound", openSound);
    v.Editor("closeSound", closeSound);
    v.State("isPlayerNear", isPlayerNear);
}

void ProximityAnimator::Start() {
    animator_ = Object().GetComponent<Animator>();
    if (!animator_)
        Log::Error("ProximityAnimator on '" + Object().Path() + "': Animator component not found.");
    audioSource_ = Object().GetComponent<AudioSource>();
    if (!audioSource_) {
        audioSource_ = &Object().AddComponent<AudioSource>();
        audioSource_->SetPlayOnAwake(false);
    }
    if (!player)
        Log::Error("ProximityAnimator on '" + Object().Path() + "': no player to watch.");
}

void ProximityAnimator::Update() {
    if (!animator_ || !player)
        return;
    // The boundary counts as near: at the default 2, a distance of exactly 2 opens and 2.1 closes.
    // isPlayerNear starts false, so a player who begins far away sets off no closing sound.
    const bool near = glm::distance(Object().Position(), player->Position()) <= activationDistance;
    if (near && !isPlayerNear)
        SetNear(true, openSound);
    else if (!near && isPlayerNear)
        SetNear(false, closeSound);
}

// Uses animator_ unchecked, so a caller must test it first, as Update does.
void ProximityAnimator::SetNear(bool near, const Asset<AudioClip>& sound) {
    animator_->SetBool("IsOpen", near);
    if (sound && audioSource_)
        audioSource_->PlayOneShot(sound);
    isPlayerNear = near;
    Log::Info(Object().Name() + (near ? ": the player came near" : ": the player went away"));
}

}  // namespace lk
