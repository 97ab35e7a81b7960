#pragma once
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"

namespace lk {

/// A hatch nailed shut: the nail gun's hits on it (`RegisterHit`) count up, and the
/// `requiredHits`-th opens it for good: the animator's trigger "Open", the sound, and its own
/// collider switched off so the way through is free. An animation that swings it open by other
/// means (its wire cut) frees the way too (`HatchOpenState`). An audio source is added at
/// creation. No frame work.
class Hatch : public Behaviour {
    LK_BEHAVIOUR(Hatch)
public:
    Ref<Animator> hatchAnimator;
    Asset<AudioClip> openSound;
    Ref<AudioSource> audioSource;
    bool IsOpened = false;
    Ref<Collider> hatchCollider;
    int hitCount = 0;
    int requiredHits = 3;

    /// One nail in the hatch; ignored once it is open.
    void RegisterHit();
    /// The hatch's animation has begun to swing it open, whatever started it (the last nail, or
    /// its wire cut): from now on it is open and its collider is off.
    void OnSwungOpen();

    void Reflect(FieldVisitor& v) override;
    void Awake() override;

private:
    void OpenHatch();
};

}  // namespace lk
