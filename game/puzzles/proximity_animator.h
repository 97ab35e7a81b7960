#pragma once
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"

namespace lk {

/// A prop that stirs while the player is near (a rocking chair, a swinging lamp): within
/// `activationDistance` of the object "IsOpen" is set on its own controller and `openSound`
/// plays once; farther away it is cleared and `closeSound` plays once, so each visit opens and
/// closes it once however long the player stays. Sounds play on the object's audio source (one is
/// added when it has none). One per prop; per frame a distance test.
class ProximityAnimator : public Behaviour {
    LK_BEHAVIOUR(ProximityAnimator)
public:
    Ref<SceneObject> player;
    float activationDistance = 2;
    Asset<AudioClip> openSound;
    Asset<AudioClip> closeSound;
    bool isPlayerNear = false;

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void SetNear(bool near, const Asset<AudioClip>& sound);

    Ref<Animator> animator_;
    Ref<AudioSource> audioSource_;
};

}  // namespace lk
