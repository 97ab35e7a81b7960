#pragma once
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"

namespace lk {

class TrapWire;

/// An arrow trap on its trigger volume across a passage: the player walking in while the trap's
/// wire (a child `TrapWire`) is intact makes the launcher shoot an arrow from `shootPoint` along
/// its forward axis, click and twang, and call the enemy to the trap through `OnTrapTriggered`;
/// then it rests `shootCooldown` seconds. A cut wire disarms it for good. No frame work; the
/// cooldown is a timed sequence owned by this behaviour.
class ArrowTrap : public Behaviour {
    LK_BEHAVIOUR(ArrowTrap)
public:
    /// Raised at every shot with the trap's position (the enemy runs there).
    static inline Event<Vec3> OnTrapTriggered;

    Asset<Template> arrowTemplate;
    Ref<SceneObject> shootPoint;
    float shootSpeed = 3;
    float shootCooldown = 5;
    Vec3 arrowRotation{0};
    Asset<AudioClip> triggerSound;
    Asset<AudioClip> shootSound;
    Ref<AudioSource> audioSource;
    bool canShoot = true;
    Ref<TrapWire> trapWire;

    void ShootArrow();
    Sequence ShootCooldown();
    void PlaySound(const Asset<AudioClip>& clip);

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace lk
