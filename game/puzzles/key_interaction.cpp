/*
 * Spends a key at a locked door and opens the door after a delay. Entering the zone stores the
 * player's hand and sets the inside flag; Update then calls CheckKey each frame until the player
 * leaves. A match runs UseKey, which clears the slot and the hand and starts OpenDoorLater.
 * Emptying the hand is what keeps the next frame's check from spending the key again.
 */
#include "game/puzzles/key_interaction.h"

#include "game/items/inventory_system.h"
#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"
#include "game/puzzles/door_controller.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(KeyInteraction)

void KeyInteraction::Reflect(FieldVisitor& v) {
    v.Editor("keyItemName", keyItemName);
    v.Editor("keyTurnSound", keyTurnSound);
    v.Editor("doorOpenDelay", doorOpenDelay);
    v.Editor("doorController", doorController);
    v.Editor("doorCollider", doorCollider);
    v.Editor("keyHintTrigger", keyHintTrigger);
    v.State("isPlayerInsideTrigger", isPlayerInsideTrigger);
}

void KeyInteraction::Awake() {
    audioSource = &Object().AddComponent<AudioSource>();
    audioSource->SetPlayOnAwake(false);
}

// Only reports missing references and switches nothing off; the later steps test each one again
// before using it.
void KeyInteraction::Start() {
    if (!doorController)
        Log::Error("DoorController is not assigned in the inspector");
    if (!doorCollider)
        Log::Error("DoorCollider is not assigned in the inspector");
    if (!keyHintTrigger)
        Log::Error("KeyHintTrigger is not assigned in the inspector");
    Log::Info("KeyInteraction attached to: " + Object().Name());
}

void KeyInteraction::Update() {
    if (isPlayerInsideTrigger)
        CheckKey();  // the key may be taken into the hand while standing here
}

void KeyInteraction::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Player"))
        return;
    // The hand lives on the body itself; a body built with it on a child works as well.
    itemInHand = other.Object().GetComponentInChildren<ItemInHand>();
    // Returns before the inside flag is set, so Update does not go on checking for a key without a
    // hand.
    if (!itemInHand) {
        Log::Error("ItemInHand component not found on player.");
        return;
    }
    isPlayerInsideTrigger = true;
    CheckKey();
}

void KeyInteraction::OnTriggerExit(Collider& other) {
    if (other.Object().CompareTag("Player"))
        isPlayerInsideTrigger = false;
}

void KeyInteraction::CheckKey() {
    // The whole name must match, case included: with the default "Key", an object named "Key 2"
    // does not fit.
    if (itemInHand && itemInHand->currentItem && itemInHand->currentItem->Object().Name() == keyItemName)
        UseKey();
}

void KeyInteraction::UseKey() {
    // A negative index selects no slot; the key is then cleared from the hand alone.
    if (InventorySystem::Instance && InventorySystem::Instance->currentSlotIndex >= 0)
        InventorySystem::Instance->ClearSlot(InventorySystem::Instance->currentSlotIndex);
    itemInHand->ClearCurrentItem(true);
    if (keyTurnSound)
        audioSource->PlayOneShot(keyTurnSound);
    StartSequence(OpenDoorLater());
    if (keyHintTrigger) {
        Log::Info("Disabling trigger object " + keyHintTrigger->Name());
        keyHintTrigger->SetActive(false);
    }
}

Sequence KeyInteraction::OpenDoorLater() {
    co_await WaitSeconds(doorOpenDelay);
    if (doorController) {
        doorController->SetEnabled(true);
        doorController->Open(true);
    } else {
        Log::Error("DoorController is not assigned or not found.");
    }
    // Outside the branch above, so the doorway is unbarred even when the controller is missing.
    if (doorCollider)
        doorCollider->SetEnabled(false);
    else
        Log::Error("DoorCollider is not assigned.");
}

}  // namespace lk
