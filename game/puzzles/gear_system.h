#pragma once
#include <string_view>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"

namespace lk {

class InventorySystem;
class ItemInHand;

/// The gear box, on its trigger volume: while the player's body stands in the volume, a gear held
/// in the hand (tagged "Gare1", "Gare2" or "Gare3") leaves the hand and the inventory and its copy
/// shows on the box; a gear whose place is filled stays in the hand. With the third the gears turn
/// ("Rotate"), the box opens ("OpenBox"), its hint hides and the box collider of
/// `objectToDisableCollider` is switched off, freeing what it barred. Gears fit in any order.
/// One per box; per physics step while the player is inside: one tag test.
class GearSystem : public Behaviour {
    LK_BEHAVIOUR(GearSystem)
public:
    Ref<SceneObject> gear1Duplicate;
    Ref<SceneObject> gear2Duplicate;
    Ref<SceneObject> gear3Duplicate;
    Ref<Animator> gearsAnimator;
    Ref<Animator> boxAnimator;
    Asset<AudioClip> installSound;
    Asset<AudioClip> openSound;
    Ref<SceneObject> hintObject;
    Ref<SceneObject> objectToDisableCollider;
    int installedGears = 0;
    Ref<ItemInHand> itemInHand;
    Ref<InventorySystem> inventorySystem;

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

private:
    void CheckAndInstallGear(const Collider& other);
    Ref<SceneObject>* PlaceFor(std::string_view gearTag);
    void InstallGear(SceneObject& place);
    void OpenBox();
    void DisableBarrier();
    void PlayAtBox(const Asset<AudioClip>& clip);
};

}  // namespace lk
