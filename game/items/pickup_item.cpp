/*
 * Moves an item between the world, the inventory and the hand, and gives dynamite its throw.
 * `isPickedUp` and `isUsed` steer this: Pickup refuses when either is set, Drop clears the first,
 * and Throw clears the first and sets the second. Awake has to run before the rest, since it finds
 * or adds the body, collider and audio source they work on. While the item is not picked up,
 * Update brings a fallen nail gun or pair of scissors back to the player.
 */
#include "game/items/pickup_item.h"

#include "game/items/dynamite_manager.h"
#include "game/items/inventory_system.h"
#include "game/items/item_icon.h"
#include "game/items/message_manager.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(PickupItem)

namespace {
constexpr float kHardHitSpeed = 2;  // units per second; slower touches make no sound
constexpr float kThrowSpeed = 8;    // units per second along the item's forward axis
}  // namespace

void PickupItem::Reflect(FieldVisitor& v) {
    v.Editor("itemIcon", itemIcon);
    v.Editor("pickupSound", pickupSound);
    v.Editor("dropSound", dropSound);
    v.Editor("hitGroundSound", hitGroundSound);
    v.State("isPickedUp", isPickedUp);
    v.State("isUsed", isUsed);
    v.Editor("pickupMessage", pickupMessage);
    v.Editor("handRotationEuler", handRotationEuler);
    v.Editor("handPositionOffset", handPositionOffset);
    v.Editor("throwPositionOffset", throwPositionOffset);
    v.Editor("throwRotationEuler", throwRotationEuler);
    v.Editor("isDynamite", isDynamite);
    v.Editor("useUniquePickupDistance", useUniquePickupDistance);
    v.Editor("uniquePickupDistance", uniquePickupDistance);
    v.Editor("animator", animator);
    v.Editor("sparkSound", sparkSound);
    v.Editor("fireSound", fireSound);
    v.Editor("fireParticles", fireParticles);
    v.Editor("sparkParticles", sparkParticles);
    v.Editor("smokeParticles", smokeParticles);
    v.Editor("throwSound", throwSound);
    v.Editor("isNailgun", isNailgun);
    v.Editor("isScissors", isScissors);
    v.Editor("fallThreshold", fallThreshold);
    v.State("playerTransform", playerTransform);
    v.Editor("shootSound", shootSound);
    v.Editor("explosionParticles", explosionParticles);
    v.Editor("explosionSound", explosionSound);
    v.State("isExploded", isExploded);
    v.Editor("objectToDisableOnExplosion", objectToDisableOnExplosion);
    v.Editor("explosionRadius", explosionRadius);
    v.Editor("explosionSoundMinDistance", explosionSoundMinDistance);
    v.Editor("explosionSoundMaxDistance", explosionSoundMaxDistance);
}

void PickupItem::Awake() {
    SceneObject& object = Object();
    audioSource = &object.AddComponent<AudioSource>();
    audioSource->SetPlayOnAwake(false);
    rb = object.GetComponent<Rigidbody>();
    playerTransform = GetWorld().FindWithTag("Player");
    if (!playerTransform)
        Log::Error("Игрок не найден! Убедитесь, что у объекта игрока установлен тег 'Player'.");
    // Added when absent, so scene objects without a body can still be dropped and thrown.
    if (!rb)
        rb = &object.AddComponent<Rigidbody>();
    if (isDynamite)
        StopParticlesAndSound(true);
    itemCollider = object.GetComponent<Collider>();
    if (!itemCollider)
        itemCollider = &object.AddComponent<BoxCollider>();
}

// Drawn on the first request and kept in `itemIcon`, so later calls return the same sprite; an
// icon set in the content is never drawn over.
const std::shared_ptr<Sprite>& PickupItem::GetIcon() {
    if (!itemIcon)
        itemIcon.data = RenderItemIcon(Object());
    return itemIcon.data;
}

// Paired with OnDisable, so a stick is registered with the manager only while it is enabled.
void PickupItem::OnEnable() {
    if (isDynamite && DynamiteManager::Instance)
        DynamiteManager::Instance->RegisterDynamite(*this);
}

void PickupItem::OnDisable() {
    if (isDynamite && DynamiteManager::Instance)
        DynamiteManager::Instance->UnregisterDynamite(*this);
}

void PickupItem::Pickup() {
    if (isPickedUp || isUsed)
        return;
    InventorySystem* inventory = InventorySystem::Instance.Get();
    if (!inventory) {
        Log::Warning("PickupItem: no InventorySystem in the scene; " + Object().Name() +
                     " stays where it is.");
        return;
    }
    // Asked before anything changes, so a full inventory leaves the item lying as it was.
    if (!inventory->CanAddItem()) {
        if (MessageManager::Instance)
            MessageManager::Instance->ShowFullInventoryMessage();
        return;
    }
    isPickedUp = true;
    inventory->AddItem(*this);
    Object().SetActive(false);
    SetCarriedPhysics(true);
    if (pickupMessage && MessageManager::Instance)
        MessageManager::Instance->ShowMessage(pickupMessage);
}

// Undoes the hand's parenting and the carried physics. The inventory is not touched here, unlike
// in Throw, so its slot is the caller's concern.
void PickupItem::Drop() {
    isPickedUp = false;
    Object().SetParent(nullptr);
    Object().SetActive(true);
    SetCarriedPhysics(false);
    if (dropSound && audioSource)
        audioSource->PlayOneShot(dropSound);
}

// The nail gun is never marked as used, so Pickup keeps accepting it after a drop.
void PickupItem::Use() {
    if (!isNailgun)
        isUsed = true;
}

void PickupItem::Throw() {
    if (!isDynamite)
        return;
    Object().SetParent(nullptr);
    if (rb) {
        // A kinematic body ignores forces, so this must come before AddForce.
        rb->isKinematic = false;
        rb->useGravity = true;
        rb->collisionDetection = CollisionDetection::Continuous;
        // VelocityChange leaves mass out: a light and a heavy stick both gain 8 units per second.
        rb->AddForce(Object().Forward() * kThrowSpeed, ForceMode::VelocityChange);
    }
    if (throwSound && audioSource)
        audioSource->PlayOneShot(throwSound);
    isPickedUp = false;
    isUsed = true;  // a lit stick on its way never goes back into a pocket
    // Solid again, or the stick would fall through the ground.
    if (itemCollider)
        itemCollider->isTrigger = false;
    StopParticlesAndSound(false);
    if (DynamiteManager::Instance)
        DynamiteManager::Instance->HideThrowButton();
    if (InventorySystem::Instance)
        InventorySystem::Instance->RemoveItem(*this);
    StartSequence(LandAndExplode());
}

// Carried means a trigger collider and a kinematic body, so the item neither pushes things nor
// falls; false restores both.
void PickupItem::SetCarriedPhysics(bool carried) {
    if (itemCollider)
        itemCollider->isTrigger = carried;
    if (rb)
        rb->isKinematic = carried;
}

void PickupItem::Update() {
    if ((!isNailgun && !isScissors) || isPickedUp)
        return;
    if (Object().Position().y < fallThreshold)
        TeleportToPlayer();
}

void PickupItem::TeleportToPlayer() {
    if (!playerTransform)
        return;
    const SceneObject& player = *playerTransform;
    // One unit ahead and half a unit up: a player at (2, 0, 5) facing +z gets the item at (2, 0.5,
    // 6).
    Object().SetPosition(player.Position() + player.Forward() + Vec3(0, 0.5f, 0));
    if (rb) {
        // Without this the speed gained in the fall would carry on at the new place. The body then
        // stays kinematic until the next physics step.
        rb->SetVelocity(Vec3(0));
        rb->SetAngularVelocity(Vec3(0));
        rb->isKinematic = true;
        StartSequence(ReleaseAfterPhysicsStep());
    }
    Log::Info(Object().Name() + " провалился под карту и был телепортирован к игроку.");
}

Sequence PickupItem::ReleaseAfterPhysicsStep() {
    co_await NextFixedStep();
    if (rb)
        rb->isKinematic = false;
}

void PickupItem::OnCollisionEnter(const Collision& collision) {
    if (isPickedUp || !hitGroundSound || !audioSource)
        return;
    // Strictly greater: a touch at exactly 2 stays silent.
    if (collision.relativeSpeed > kHardHitSpeed)
        audioSource->PlayOneShot(hitGroundSound);
}

void PickupItem::ReflectClassWide(FieldVisitor& v) {
    v.State("explosivesDetonated", explosivesDetonated);
}

}  // namespace lk
