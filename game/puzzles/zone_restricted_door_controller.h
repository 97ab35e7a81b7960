#pragma once
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"

namespace lk {

/// A door that is open while its own object stands inside the world-axis bounds of the box
/// `zoneCollider` (a door carried by something that moves, such as a lift cage) and shut outside,
/// with one clip per change on the door's own audio source. Lives beside the door's Animator
/// ("IsOpen"). Per frame: one bounds test.
class ZoneRestrictedDoorController : public Behaviour {
    LK_BEHAVIOUR(ZoneRestrictedDoorController)
public:
    Ref<Animator> doorAnimator;
    bool isOpen = false;
    bool wasOpen = false;
    Ref<BoxCollider> zoneCollider;
    Asset<AudioClip> openSound;
    Asset<AudioClip> closeSound;
    Ref<AudioSource> audioSource;

    /// Only set the state; the next frame recomputes it from the zone.
    void OpenDoor() { isOpen = true; }
    void CloseDoor() { isOpen = false; }

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};

}  // namespace lk
