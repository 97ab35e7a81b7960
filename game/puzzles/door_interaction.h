#pragma once
#include "engine/audio.h"
#include "engine/core.h"

namespace lk {

/// A sliding door: its panel slides `openPositionOffset` away while the player is within
/// `distanceToOpenPlayer` or the enemy within `distanceToOpenEnemy` of the door object, and back
/// when neither is. The panel moves at `moveSpeed` in a timed sequence owned by this behaviour; the
/// sounds play on an audio source added at creation, quieter with the player's distance. A missing
/// or inactive body counts as far away. Per frame: two distances and a volume; no allocation.
class DoorInteraction : public Behaviour {
    LK_BEHAVIOUR(DoorInteraction)
public:
    /// Raised at every opening with the door's object and whether the player opened it.
    static inline Event<SceneObject&, bool> OnDoorOpened;

    Ref<SceneObject> door;
    Vec3 openPositionOffset{2, 0, 0};
    float moveSpeed = 2;
    Ref<SceneObject> player;
    Ref<SceneObject> enemy;
    float distanceToOpenPlayer = 1;
    float distanceToOpenEnemy = 2;
    Vec3 closedPosition{0};
    Vec3 openPosition{0};
    bool isOpening = false;
    Asset<AudioClip> openSound;
    Asset<AudioClip> closeSound;
    Ref<AudioSource> audioSource;
    float volume = 1;

    void Open(bool openedByPlayer);
    void CloseDoor();

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float DistanceTo(const Ref<SceneObject>& body) const;
    Sequence MovePanel(Vec3 target);
    void PlayDoorSound(const Asset<AudioClip>& clip);
};

}  // namespace lk
