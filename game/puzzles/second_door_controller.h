#pragma once
#include "engine/animation.h"
#include "engine/core.h"

namespace lk {

/// The plainest automatic door: open while the player is within `distanceToPlayer` of the door
/// object, shut otherwise; silent. Lives beside the door's Animator ("IsOpen"). Per frame: one
/// distance.
class SecondDoorController : public Behaviour {
    LK_BEHAVIOUR(SecondDoorController)
public:
    Ref<Animator> doorAnimator;
    bool isOpen = false;
    Ref<SceneObject> player;
    float distanceToPlayer = 1;

    /// Only set the state; the next frame recomputes it from the distance.
    void OpenDoor() { isOpen = true; }
    void CloseDoor() { isOpen = false; }

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};

}  // namespace lk
