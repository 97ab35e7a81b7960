#pragma once
// What the simple animated doors share: showing a change of their open state.
#include "engine/animation.h"
#include "engine/audio.h"

namespace lk {

/// Sets "IsOpen" on `animator` and plays the matching clip once on `source` (each when present).
void ShowDoorChange(Animator* animator, AudioSource* source, bool isOpen, const Asset<AudioClip>& openSound,
                    const Asset<AudioClip>& closeSound);

}  // namespace lk
