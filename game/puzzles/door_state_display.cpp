/*
 * Shows a door's new state through its animator and a one-shot sound; the two are independent, so
 * either may be missing.
 */
#include "game/puzzles/door_state_display.h"

namespace lk {

void ShowDoorChange(Animator* animator, AudioSource* source, bool isOpen, const Asset<AudioClip>& openSound,
                    const Asset<AudioClip>& closeSound) {
    if (animator)
        animator->SetBool("IsOpen", isOpen);
    const Asset<AudioClip>& clip = isOpen ? openSound : closeSound;
    if (source && clip)
        source->PlayOneShot(clip);
}

}  // namespace lk
