#pragma once
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"

namespace lk {

/// The wire that holds a hatch, on a trigger volume around it: walking into it with the scissors
/// in the hand cuts it (the cut animation, the snip, the wire hidden) and a second later the
/// hatch's animator gets "Activate", with its sound; the hint about the scissors is switched off.
/// Without the scissors nothing happens, and the wire can still be cut later. Once only. Sounds
/// play on short-lived objects of their own. No frame work.
class WireCutTrigger : public Behaviour {
    LK_BEHAVIOUR(WireCutTrigger)
public:
    Ref<SceneObject> wireObject;
    Asset<AudioClip> cutSound;
    Ref<SceneObject> hatchObject;
    Asset<AudioClip> hatchSound;
    Ref<SceneObject> scissorsHintTrigger;
    Ref<Animator> hatchAnimator;
    bool hasTriggered = false;

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Sequence OpenHatchLater();
    void PlayOnce(const Asset<AudioClip>& clip);
};

}  // namespace lk
