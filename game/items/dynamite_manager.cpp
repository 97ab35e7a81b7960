/*
 * Connects the throw button to whichever hand holds dynamite, and keeps a list of dynamite items
 * free of duplicates. Awake claims the single instance, hides the button and hooks up its events;
 * press and release then look the hand up afresh each time.
 */
#include "game/items/dynamite_manager.h"

#include <algorithm>

#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"
#include "game/items/scene_instance.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(DynamiteManager)

namespace {
// Null when there is no hand or it holds something else, so presses and releases then do nothing.
ItemInHand* HandHoldingDynamite(World& world) {
    ItemInHand* hand = world.FindObjectOfType<ItemInHand>();
    return hand && hand->HoldsDynamite() ? hand : nullptr;
}
}  // namespace

void DynamiteManager::Reflect(FieldVisitor& v) {
    v.Editor("throwButton", throwButton);
    v.State("dynamites", dynamites);
    v.State("explosivesDetonated", PickupItem::explosivesDetonated);
}

void DynamiteManager::Awake() {
    // A copy that fails the claim stops here, before it can hide the button or subscribe to it a
    // second time.
    if (!ClaimInstance(Instance, *this))
        return;
    if (!throwButton)
        return;
    HideThrowButton();
    throwButton->onClick.Subscribe(this, &DynamiteManager::OnThrowButtonClicked);
    // A click is one event, while a held throw needs the press and the release apart, hence the
    // added EventTrigger.
    auto& forwarder = throwButton->Object().AddComponent<EventTrigger>();
    forwarder.pointerDown.Subscribe(this, &DynamiteManager::OnThrowButtonPressed);
    forwarder.pointerUp.Subscribe(this, &DynamiteManager::OnThrowButtonReleased);
}

void DynamiteManager::ShowThrowButton() {
    if (throwButton)
        throwButton->Object().SetActive(true);
}

void DynamiteManager::HideThrowButton() {
    if (throwButton)
        throwButton->Object().SetActive(false);
}

void DynamiteManager::OnThrowButtonPressed() {
    if (ItemInHand* hand = HandHoldingDynamite(GetWorld()))
        hand->isHoldingThrowButton = true;
}

void DynamiteManager::OnThrowButtonReleased() {
    if (ItemInHand* hand = HandHoldingDynamite(GetWorld()))
        hand->OnThrowButtonReleased();
}

void DynamiteManager::RegisterDynamite(PickupItem& dynamite) {
    if (std::find(dynamites.begin(), dynamites.end(), &dynamite) == dynamites.end())
        dynamites.push_back(&dynamite);
}

void DynamiteManager::UnregisterDynamite(PickupItem& dynamite) {
    // Erasing an item that is not in the list changes nothing.
    std::erase(dynamites, Ref<PickupItem>(&dynamite));
}

}  // namespace lk
