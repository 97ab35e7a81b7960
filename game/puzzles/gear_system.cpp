/*
 * Turns a gear held by the player into a visible gear on the box, and opens the box at the third.
 * Both trigger callbacks lead into CheckAndInstallGear, which finds the place by the held item's
 * tag and passes an unfilled one to InstallGear. A place records that it is filled by being
 * active; installedGears only counts towards OpenBox. Without the hand that Start looks up,
 * contacts do nothing, while a missing inventory, sound or animator skips just its own step.
 */
#include "game/puzzles/gear_system.h"

#include "game/items/inventory_system.h"
#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(GearSystem)

namespace {
// Has to equal the number of places PlaceFor can return: a larger value would keep the box shut, a
// smaller one would open it early.
constexpr int kGearCount = 3;
}

void GearSystem::Reflect(FieldVisitor& v) {
    v.Editor("gear1Duplicate", gear1Duplicate);
    v.Editor("gear2Duplicate", gear2Duplicate);
    v.Editor("gear3Duplicate", gear3Duplicate);
    v.Editor("gearsAnimator", gearsAnimator);
    v.Editor("boxAnimator", boxAnimator);
    v.Editor("installSound", installSound);
    v.Editor("openSound", openSound);
    v.Editor("hintObject", hintObject);
    v.Editor("objectToDisableCollider", objectToDisableCollider);
    v.State("installedGears", installedGears);
}

// After every creation, so the inventory has claimed its Instance whatever the order of objects.
void GearSystem::Start() {
    itemInHand = GetWorld().FindObjectOfType<ItemInHand>();
    if (!itemInHand)
        Log::Error("ItemInHand не найден в сцене!");
    inventorySystem = InventorySystem::Instance;
    if (!inventorySystem)
        Log::Error("InventorySystem не найден в сцене!");
}

void GearSystem::OnTriggerEnter(Collider& other) {
    CheckAndInstallGear(other);
}

// Every physics step while the player stands here: a gear taken into the hand meanwhile fits too.
void GearSystem::OnTriggerStay(Collider& other) {
    CheckAndInstallGear(other);
}

void GearSystem::CheckAndInstallGear(const Collider& other) {
    if (!other.Object().CompareTag("Player") || !itemInHand || !itemInHand->currentItem)
        return;
    // The copies must start inactive: one already showing counts as filled, so its gear is never
    // added to installedGears and the count cannot reach three.
    Ref<SceneObject>* place = PlaceFor(itemInHand->currentItem->Object().Tag());
    // A filled place (or one the box lacks) leaves the gear in the hand, to be fitted elsewhere.
    if (place && *place && !(*place)->ActiveSelf())
        InstallGear(**place);
}

// Returns the address of the member, so the caller can tell an unknown tag (nullptr) from a place
// left unset (an empty Ref).
Ref<SceneObject>* GearSystem::PlaceFor(std::string_view gearTag) {
    if (gearTag == "Gare1")
        return &gear1Duplicate;
    if (gearTag == "Gare2")
        return &gear2Duplicate;
    if (gearTag == "Gare3")
        return &gear3Duplicate;
    return nullptr;
}

void GearSystem::InstallGear(SceneObject& place) {
    // Bound before ClearCurrentItem makes the hand let go, because the log line below still needs
    // the gear's name.
    PickupItem& gear = *itemInHand->currentItem;
    if (inventorySystem)
        inventorySystem->RemoveItem(gear);
    gear.Object().SetActive(false);
    itemInHand->ClearCurrentItem(false);
    place.SetActive(true);
    PlayAtBox(installSound);
    ++installedGears;
    Log::Info(Format("Gear {0} installed: {1} of {2}", gear.Object().Name(), installedGears, kGearCount));
    // The count goes 1, 2, 3, one per fitted gear, so equality holds at the third and OpenBox runs
    // once.
    if (installedGears == kGearCount)
        OpenBox();
}

void GearSystem::OpenBox() {
    if (gearsAnimator)
        gearsAnimator->SetTrigger("Rotate");
    if (boxAnimator)
        boxAnimator->SetTrigger("OpenBox");
    PlayAtBox(openSound);
    if (hintObject)
        hintObject->SetActive(false);
    DisableBarrier();
}

// Runs last in OpenBox, so either early return still leaves the box opened and the hint hidden;
// only the way stays barred.
void GearSystem::DisableBarrier() {
    if (!objectToDisableCollider) {
        Log::Warning("GearSystem: не задан objectToDisableCollider, нечего освобождать.");
        return;
    }
    BoxCollider* barrier = objectToDisableCollider->GetComponent<BoxCollider>();
    if (!barrier) {
        Log::Warning("GearSystem: у объекта " + objectToDisableCollider->Path() + " нет BoxCollider.");
        return;
    }
    barrier->SetEnabled(false);
    Log::Info("Gear box open: " + objectToDisableCollider->Path() + " no longer bars the way.");
}

void GearSystem::PlayAtBox(const Asset<AudioClip>& clip) {
    if (clip)
        AudioSource::PlayClipAtPoint(GetWorld(), clip.data, Object().Position());
}

}  // namespace lk
