/*
 * Makes a door's trigger volume solid for a moment when live dynamite is near. Two paths find the
 * stick, a repeating sphere check and the trigger's enter and exit events, and both end in
 * TemporarilyDisableTrigger. The isTemporarilyDisabled flag they share keeps a second solid spell
 * from starting during the first.
 */
#include "game/items/door_trigger_handler.h"

#include "game/items/pickup_item.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(DoorTriggerHandler)

namespace {
// Seconds between checks: a stick moving at 20 units a second crosses the whole 2-unit radius in
// one interval, so the trigger events matter as well.
constexpr float kWatchEvery = 0.1f;
constexpr float kWatchRadius = 2;
constexpr float kSolidFor = 0.5f;
}  // namespace

void DoorTriggerHandler::Reflect(FieldVisitor& v) {
    v.State("doorCollider", doorCollider);
    v.State("isTriggerInitially", isTriggerInitially);
    v.State("isTemporarilyDisabled", isTemporarilyDisabled);
}

void DoorTriggerHandler::Awake() {
    doorCollider = GetComponent<BoxCollider>();
    // Read before any solid spell, so StaySolidAWhile can put back the collider's own setting.
    if (doorCollider)
        isTriggerInitially = doorCollider->isTrigger;
    StartSequence(WatchForDynamite());
}

Sequence DoorTriggerHandler::WatchForDynamite() {
    for (;;) {
        co_await WaitSeconds(kWatchEvery);
        // The loop keeps running while the volume is solid, so a stick still in range afterwards
        // makes it solid again at a later check.
        if (isTemporarilyDisabled)
            continue;
        const int count =
            GetWorld().GetService<Physics>().OverlapSphere(Object().Position(), kWatchRadius, nearby_);
        for (int i = 0; i < count; ++i) {
            if (IsLiveThrownDynamite(*nearby_[size_t(i)])) {
                TemporarilyDisableTrigger();
                break;
            }
        }
    }
}

// Only a stick in flight or rolling: one in a pocket, in the hand, or already burst passes freely.
bool DoorTriggerHandler::IsLiveThrownDynamite(const Collider& collider) {
    const PickupItem* item = collider.Object().GetComponent<PickupItem>();
    if (!item || !item->IsLiveThrownDynamite())
        return false;
    const Rigidbody* body = collider.AttachedRigidbody();
    return body && !body->isKinematic;
}

void DoorTriggerHandler::OnTriggerEnter(Collider& other) {
    if (IsLiveThrownDynamite(other))
        TemporarilyDisableTrigger();
}

void DoorTriggerHandler::OnTriggerExit(Collider& other) {
    if (IsLiveThrownDynamite(other))
        TemporarilyDisableTrigger();
}

void DoorTriggerHandler::TemporarilyDisableTrigger() {
    // Without the flag test, an overlapping spell would record the "Door" layer as the original
    // one.
    if (!doorCollider || isTemporarilyDisabled)
        return;
    isTemporarilyDisabled = true;
    StartSequence(StaySolidAWhile());
}

Sequence DoorTriggerHandler::StaySolidAWhile() {
    SceneObject& volume = Object();
    originalLayer_ = volume.Layer();
    const int apartFromThePlayer = GetWorld().Layers().NameToLayer("Door");
    // A negative index means no such layer, and the volume then keeps its own.
    if (apartFromThePlayer >= 0)
        volume.SetLayer(apartFromThePlayer);
    doorCollider->isTrigger = false;
    Log::Info("Door trigger deactivated");
    co_await WaitSeconds(kSolidFor);
    // Tested again because the collider may have gone during the wait.
    if (doorCollider)
        doorCollider->isTrigger = isTriggerInitially;
    volume.SetLayer(originalLayer_);
    Log::Info("Door trigger reactivated");
    isTemporarilyDisabled = false;
}

}  // namespace lk
