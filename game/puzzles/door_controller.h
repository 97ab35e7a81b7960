#pragma once
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"

namespace lk {

/// A hinged door that opens by itself when the player or the enemy comes within reach of its open
/// point and closes once both have gone, with a pause after each decision and a creak whose volume
/// falls with the player's distance. The player can be kept from opening it (`BlockDoorForPlayer`);
/// the enemy never is. A missing or inactive player or enemy counts as far away. Lives on the door
/// object beside its Animator (the bool "IsOpen" swings it). Per frame: two distances, a volume and
/// a few flag tests; no allocation.
class DoorController : public Behaviour {
    LK_BEHAVIOUR(DoorController)
public:
    /// Raised at every opening with the door's object and whether the player opened it.
    static inline Event<SceneObject&, bool> OnDoorOpened;

    Ref<Animator> doorAnimator;
    bool isOpen = false;
    bool wasOpen = false;
    bool isAnimating = false;
    bool isBlockedForPlayer = false;
    Ref<SceneObject> player;
    Ref<SceneObject> enemy;
    Ref<SceneObject> openPoint;
    float distanceToPlayerOpen = 1;
    float distanceToPlayerClose = 2;
    float distanceToEnemyOpen = 1;
    float distanceToEnemyClose = 2;
    float debounceTime = 0.5f;
    float debounceTimer = 0;
    float animationDuration = 1;
    Asset<AudioClip> openSound;
    Asset<AudioClip> closeSound;
    float baseVolume = 1;
    float volumeMultiplier = 1;
    Ref<AudioSource> openPointAudioSource;
    float minAudibleDistance = 2;
    float maxAudibleDistance = 11;

    /// Opens at once, whoever is blocked. Used by the key.
    void Open(bool openedByPlayer);
    /// Opens, unless the player is asking and is blocked (then one log line and nothing else).
    void TryOpenDoor(bool openedByPlayer);
    void CloseDoor();
    void BlockDoorForPlayer(bool block) { isBlockedForPlayer = block; }
    void UpdateVolumeBasedOnDistance(float distance);

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float DistanceFromOpenPoint(const Ref<SceneObject>& body) const;
    void DecideMovement(float toPlayer, float toEnemy);
    void ReportChange();
    void PlayDoorSound(const Asset<AudioClip>& clip);
    float LimitedVolume() const;
    Sequence EndMovementLater();

    SequenceHandle movement_;
};

}  // namespace lk
