/*
 * Compares where a touch begins with where it ends, and acts only at the end. Update turns each of
 * the two moments into a camera ray: Press stores what the ray meets in pressedObject, and Release
 * casts again and picks up the item or cuts the wire if it is still the same object. That one slot
 * is shared by all fingers, so a second finger's hit replaces the first one's. Awake has to build
 * the layer masks and size the hit buffer before touches are handled.
 */
#include "game/items/player_interaction.h"

#include "engine/render.h"
#include "game/enemy/trap_wire.h"
#include "game/flow/pause_manager.h"
#include "game/items/inventory_system.h"
#include "game/items/item_in_hand.h"
#include "game/items/layer_names.h"
#include "game/items/pickup_item.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(PlayerInteraction)

namespace {
// The most colliders IsObstructed can look at along one ray.
constexpr size_t kObstructionHitCapacity = 32;

// Without an inventory instance the answer is false, so Release goes on as if the finger were off
// the panel.
bool OverInventory() {
    return InventorySystem::Instance && InventorySystem::Instance->isPointerOverInventory;
}
}  // namespace

void PlayerInteraction::Reflect(FieldVisitor& v) {
    v.State("isPaused", isPaused);
    v.Editor("defaultPickupDistance", defaultPickupDistance);
    v.Editor("cutDistance", cutDistance);
    v.Editor("itemLayer", itemLayer);
    v.Editor("trapWireLayer", trapWireLayer);
    v.Editor("obstacleLayer", obstacleLayer);
    v.State("pressedObject", pressedObject);
    v.Editor("exceptionObjects", exceptionObjects);
}

void PlayerInteraction::Awake() {
    itemMask_ = MaskFromLayerNames(GetWorld(), itemLayer, "PlayerInteraction", "itemLayer");
    trapWireMask_ = MaskFromLayerNames(GetWorld(), trapWireLayer, "PlayerInteraction", "trapWireLayer");
    obstacleMask_ = MaskFromLayerNames(GetWorld(), obstacleLayer, "PlayerInteraction", "obstacleLayer");
    // Sized, not merely reserved: the physics query fills existing elements and returns a count,
    // so an empty vector would leave it no room.
    hits_.resize(kObstructionHitCapacity);
    interfaceHits_.reserve(16);
}

void PlayerInteraction::OnEnable() {
    PauseManager::OnPause.Subscribe(this, &PlayerInteraction::HandlePause);
    PauseManager::OnResume.Subscribe(this, &PlayerInteraction::HandleResume);
}

// Must name the same pairs as OnEnable. While disabled, neither signal reaches isPaused.
void PlayerInteraction::OnDisable() {
    PauseManager::OnPause.Unsubscribe(this, &PlayerInteraction::HandlePause);
    PauseManager::OnResume.Unsubscribe(this, &PlayerInteraction::HandleResume);
}

void PlayerInteraction::Update() {
    if (isPaused)
        return;
    const Camera* camera = Camera::Main(GetWorld());
    if (!camera) {
        if (!warnedNoCamera_)
            Log::Warning("PlayerInteraction: no main camera; taps are ignored.");
        warnedNoCamera_ = true;
        return;
    }
    for (const Touch& touch : GetWorld().GetInput().Touches()) {
        // Other phases change nothing, so a finger may slide about between press and lift; only
        // the two ends are compared.
        if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Ended)
            continue;
        const CameraRay view = camera->ScreenPointToRay(touch.position);
        const Ray ray{view.origin, view.direction};
        if (touch.phase == TouchPhase::Began) {
            if (!IsPointerOverExceptionObject())
                Press(ray);
        } else if (IsPointerOverExceptionObject()) {
            // A lift over an exception object cancels the press before any ray is cast into the
            // world.
            pressedObject.Reset();
        } else if (pressedObject && Release(ray)) {
            pressedObject.Reset();
        }
    }
}

void PlayerInteraction::Press(const Ray& ray) {
    Physics& physics = GetWorld().GetService<Physics>();
    RaycastHit hit;
    // Items are tried first and at any distance, so an item on the ray wins even over a nearer
    // wire. Reach is judged at the lift.
    if (physics.Raycast(ray, kUnlimited, hit, itemMask_) ||
        physics.Raycast(ray, cutDistance, hit, trapWireMask_))
        pressedObject = hit.object;
}

bool PlayerInteraction::Release(const Ray& ray) {
    Physics& physics = GetWorld().GetService<Physics>();
    // Needs a non-null pressedObject, which Update checks first. The component is null for a wire,
    // which then gets the default reach.
    PickupItem* pressedItem = pressedObject->GetComponent<PickupItem>();
    const float reach = pressedItem && pressedItem->useUniquePickupDistance
                            ? pressedItem->uniquePickupDistance
                            : defaultPickupDistance;
    RaycastHit hit;
    if (physics.Raycast(ray, reach, hit, itemMask_)) {
        // Pressed on one object but lifted over another item: the press is used up and nothing
        // happens.
        if (hit.object != pressedObject.Get())
            return true;
        if (OverInventory())
            return false;
        if (!IsObstructed(ray, hit) && pressedItem && !pressedItem->isPickedUp && !pressedItem->isUsed)
            pressedItem->Pickup();
        return true;
    }
    // Reached only when no item lies within reach. With the defaults, a wire 3 away can be cut, as
    // cutDistance is 4, while an item 3 away is beyond the pickup distance of 2.
    if (physics.Raycast(ray, cutDistance, hit, trapWireMask_) && hit.object == pressedObject.Get()) {
        if (OverInventory())
            return false;
        if (!IsObstructed(ray, hit) && HoldsScissors())
            if (TrapWire* wire = hit.object->GetComponent<TrapWire>())
                wire->CutWire();
    }
    return true;
}

// The cut asks for the item by its name, as the wires were strung for the scissors alone.
bool PlayerInteraction::HoldsScissors() {
    const ItemInHand* hand = GetWorld().FindObjectOfType<ItemInHand>();
    return hand && hand->currentItem && hand->currentItem->Object().Name() == "Scissors";
}

bool PlayerInteraction::IsObstructed(const Ray& ray, const RaycastHit& hit) {
    // The ray ends at the hit's distance, so colliders behind the target do not count.
    const int count = GetWorld().GetService<Physics>().RaycastAll(ray, hit.distance, hits_);
    for (int i = 0; i < count; ++i) {
        const SceneObject& other = *hits_[size_t(i)].object;
        // The query takes no mask, so layers are filtered here: for layer 9 the shift brings bit 9
        // down to bit 0, which is set if that layer is an obstacle.
        if (&other != hit.object && (obstacleMask_ >> other.Layer()) & 1u)
            return true;
    }
    return false;
}

Vec2 PlayerInteraction::PrimaryPointer() const {
    const Input& input = GetWorld().GetInput();
    return input.TouchCount() > 0 ? input.GetTouch(0).position : Vec2(0);
}

bool PlayerInteraction::IsPointerOverExceptionObject() {
    GetWorld().GetService<Interface>().RaycastAll(PrimaryPointer(), interfaceHits_);
    for (const RaycastResult& element : interfaceHits_)
        for (const Ref<SceneObject>& exception : exceptionObjects)
            if (exception && element.object->IsChildOf(*exception))
                return true;
    return false;
}

bool PlayerInteraction::IsPointerOverUIObject() {
    return GetWorld().GetService<Interface>().IsPointerOverInterface(PrimaryPointer());
}

}  // namespace lk
