#pragma once
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"

namespace lk {

/// The switch panel's hinged cover, on the cover's object beside its collider, Animator and
/// AudioSource. `ToggleDoor` swings it open or shut by the state named after the clip, ignoring
/// toggles until the clip's length has passed; the switch controller calls it for a tap on the
/// cover, only while the player stands within `interactionDistance`. No frame work.
class PanelDoor : public Behaviour {
    LK_BEHAVIOUR(PanelDoor)
public:
    Asset<AnimationClip> openDoorAnimation;
    Asset<AnimationClip> closeDoorAnimation;
    Asset<AudioClip> openDoorSound;
    Asset<AudioClip> closeDoorSound;
    float interactionDistance = 3;
    Ref<Animator> animator;
    Ref<AudioSource> audioSource;
    bool isDoorOpen = false;
    bool isAnimating = false;
    Ref<SceneObject> playerTransform;

    /// A tap on the cover: toggles it when the player is near enough, else says so.
    void HandleTouch();
    bool IsPlayerWithinDistance() const;
    void ToggleDoor();
    void OpenDoor();
    void CloseDoor();
    void OnAnimationComplete() { isAnimating = false; }

    void Reflect(FieldVisitor& v) override;
    void Start() override;

private:
    void Swing(const Asset<AnimationClip>& clip, const Asset<AudioClip>& sound);
    Sequence EndOfSwing(float seconds);
};

}  // namespace lk
