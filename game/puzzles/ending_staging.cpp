/*
 * Steps shared by the endings, each allowing for a missing object, clip, camera or door, so an
 * absent one does not stop the steps after it.
 */
#include "game/puzzles/ending_staging.h"

#include "engine/render.h"
#include "game/puzzles/door_interaction_escape.h"

namespace lk {

void SetActiveIfSet(const Ref<SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

void PlayAtMainCamera(World& world, const Asset<AudioClip>& clip) {
    // Returns before the camera is looked up, so the warning below appears only when there was a
    // sound to play.
    if (!clip)
        return;
    if (Camera* camera = Camera::Main(world))
        AudioSource::PlayClipAtPoint(world, clip.data, camera->Object().Position());
    else
        Log::Warning("No main camera for the ending's sound; it is not played.");
}

void ShowResultsOfScene(World& world, bool knockedOut) {
    if (DoorInteractionEscape* door = world.FindObjectOfType<DoorInteractionEscape>())
        door->ShowResults(knockedOut);
}

}  // namespace lk
