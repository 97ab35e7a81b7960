#pragma once
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"
#include "engine/ui.h"

namespace lk {

/// Every item the player can carry. Holds its kind (dynamite, nail gun, scissors; the others are
/// told apart by their object's name or tag), its hand and wind-up poses, its sounds and fuse
/// effects, and switches its physics between loose (solid), stored (inactive, trigger, kinematic),
/// held and dropped; thrown dynamite lands, explodes and is destroyed by itself. Made complete at creation:
/// an audio source, a rigid body and a collider are added when missing; an item without an icon gets one
/// drawn from its own model the first time it is asked for (a few milliseconds, once). Per frame only a loose
/// nail gun or pair of scissors checks its height, to come back after falling through the floor.
class PickupItem : public Behaviour {
    LK_BEHAVIOUR(PickupItem)
public:
    /// Dynamite explosions of this game, for the results screen; the escape door sets it to 0
    /// when the game scene is created.
    static inline int explosivesDetonated = 0;
    /// The class-wide values above, for dumps.
    static void ReflectClassWide(FieldVisitor& v);

    Asset<Sprite> itemIcon;
    Asset<AudioClip> pickupSound;
    Asset<AudioClip> dropSound;
    Asset<AudioClip> hitGroundSound;
    bool isPickedUp = false;
    bool isUsed = false;
    Ref<SceneObject> pickupMessage;
    Ref<AudioSource> audioSource;
    Vec3 handRotationEuler{0};
    Vec3 handPositionOffset{0};
    Vec3 throwPositionOffset{0};
    Vec3 throwRotationEuler{0};
    bool isDynamite = false;
    bool useUniquePickupDistance = false;
    float uniquePickupDistance = 2;
    Ref<Animator> animator;
    Asset<AudioClip> sparkSound;
    Asset<AudioClip> fireSound;
    Ref<SceneObject> fireParticles;
    Ref<SceneObject> sparkParticles;
    Ref<SceneObject> smokeParticles;
    Asset<AudioClip> throwSound;
    Ref<Rigidbody> rb;
    bool isNailgun = false;
    bool isScissors = false;
    float fallThreshold = -10;
    Ref<SceneObject> playerTransform;
    Ref<Collider> itemCollider;
    Asset<AudioClip> shootSound;
    Ref<SceneObject> explosionParticles;
    Asset<AudioClip> explosionSound;
    bool isExploded = false;
    Ref<SceneObject> objectToDisableOnExplosion;
    float explosionRadius = 4;
    float explosionSoundMinDistance = 10;
    float explosionSoundMaxDistance = 50;

    /// Into the inventory, unless it is full (then the full-inventory message) or the item is
    /// already carried or spent.
    void Pickup();
    /// Out of the hand onto the floor: active, no parent, solid and dynamic.
    void Drop();
    /// Spent on a puzzle, so it can never be picked up again; the nail gun is never spent.
    void Use();
    Quat GetHandRotation() const { return QuatFromEuler(handRotationEuler); }
    /// `itemIcon`, drawn from the item's model when the content gave none.
    const std::shared_ptr<Sprite>& GetIcon();
    /// Dynamite only: leaves the hand and the inventory flying along its own forward axis, lands,
    /// and explodes 2.5 s after the throw. A thrown stick is spent: it cannot be picked up again.
    void Throw();
    /// A stick that has been thrown and has not exploded yet: the one kind door volumes stop.
    bool IsLiveThrownDynamite() const { return isDynamite && isUsed && !isExploded; }

    // The fuse of a stick of dynamite.
    void IgniteDynamite();
    /// Puts the fuse effects out; the burning sound stops at once, or fades over 2 s.
    void StopParticlesAndSound(bool immediate);
    void InitializeDynamite();
    /// Moves the hand pose towards the wind-up pose by holdTime / maxHoldTime (clamped to 0..1),
    /// overwriting the hand pose, so it creeps there while the throw button is held.
    void UpdateDynamitePositionAndRotation(float holdTime, float maxHoldTime);

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    /// Sets the physical state shared by every carried state: trigger and kinematic, or solid and dynamic.
    void SetCarriedPhysics(bool carried);
    void TeleportToPlayer();
    Sequence ReleaseAfterPhysicsStep();
    Sequence LightFuse();
    Sequence FadeOutFireSound();
    bool IsPlayingFireSound() const;
    // The landing and the blast of a thrown stick.
    Sequence LandAndExplode();
    void Explode();
    void PlayExplosionSound();
    void StrikeWithinBlast(Vec3 centre);
    void StopDoorVolume(Collider& volume);

    SequenceHandle fuseFade_;
    float fuseVolume_ = 1;  // the source's volume before the fade, given back after it
};

}  // namespace lk
