#pragma once
#include <string>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"

namespace lk {

class DoorController;
class ItemInHand;

/// The key's zone before a locked door. While the player's body stands in this trigger volume
/// holding the item named `keyItemName`, the key is spent (gone from the hand and the inventory,
/// with its turning sound, the hint switched off) and `doorOpenDelay` seconds later the door's
/// controller is switched on and opened and the collider barring the doorway switched off; from
/// then on it is an ordinary automatic door. Per frame while the player is inside: one name test.
class KeyInteraction : public Behaviour {
    LK_BEHAVIOUR(KeyInteraction)
public:
    std::string keyItemName = "Key";
    Asset<AudioClip> keyTurnSound;
    float doorOpenDelay = 2;
    Ref<DoorController> doorController;
    Ref<BoxCollider> doorCollider;
    Ref<SceneObject> keyHintTrigger;
    Ref<AudioSource> audioSource;
    bool isPlayerInsideTrigger = false;
    Ref<ItemInHand> itemInHand;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void CheckKey();
    void UseKey();
    Sequence OpenDoorLater();
};

}  // namespace lk
