#pragma once
// What both endings do to the scene: show or hide an object that may be missing, play the
// ending's sound where the scene's main camera stands, hand over to the door's results.
#include "engine/audio.h"
#include "engine/core.h"

namespace lk {

void SetActiveIfSet(const Ref<SceneObject>& object, bool active);
/// A one-off sound at the main camera; nothing when the clip or the camera is missing.
void PlayAtMainCamera(World& world, const Asset<AudioClip>& clip);
/// The results of the scene's escape door; nothing when the scene has none.
void ShowResultsOfScene(World& world, bool knockedOut);

}  // namespace lk
