#pragma once
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"

namespace lk {

/// An automatic door that sounds: open while the player is within `distanceToPlayer` of the door
/// object, shut otherwise, with one clip per change on the door's own audio source. Lives beside
/// the door's Animator ("IsOpen"). Per frame: one distance.
class SideToSideDoorController : public Behaviour {
    LK_BEHAVIOUR(SideToSideDoorController)
public:
    Ref<Animator> doorAnimator;
    bool isOpen = false;
    bool wasOpen = false;
    Ref<SceneObject> player;
    float distanceToPlayer = 1;
    Asset<AudioClip> openSound;
    Asset<AudioClip> closeSound;
    Ref<AudioSource> audioSource;

    /// Only set the state; the next frame recomputes it from the distance.
    void OpenDoor() { isOpen = true; }
    void CloseDoor() { isOpen = false; }

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};

}  // namespace lk
