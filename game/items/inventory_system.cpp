/*
 * Keeps up to two picked-up items and mirrors them in the icons and colours of two tiles. Awake
 * claims the shared instance and records each tile's starting colour, which later calls use to
 * undo a highlight. AddItem fills the first empty entry, UseItem hands an entry's item to
 * ItemInHand, and RemoveItem or ClearSlot empties an entry. The icons do not follow the list by
 * themselves, so a change to items has to be followed by UpdateInventoryUI. currentSlotIndex ties
 * the highlighted tile to the item last taken into the hand.
 */
#include "game/items/inventory_system.h"

#include "game/items/item_in_hand.h"
#include "game/items/message_manager.h"
#include "game/items/pickup_item.h"
#include "game/items/scene_instance.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(InventorySystem)

namespace {
constexpr Color kWhite{1, 1, 1, 1};

// Also turns away -1, the value of currentSlotIndex while nothing is selected.
bool ValidSlot(int slotIndex) {
    return slotIndex >= 0 && slotIndex < 2;
}
}  // namespace

void InventorySystem::Reflect(FieldVisitor& v) {
    v.Editor("slot1", slot1);
    v.Editor("slot2", slot2);
    v.Editor("selectedItemColor", selectedItemColor);
    v.Editor("selectedItemBottomColor", selectedItemBottomColor);
    v.Editor("switchSound", switchSound);
    v.Editor("slot1Icon", slot1Icon);
    v.Editor("slot2Icon", slot2Icon);
    v.State("items", items);
    v.State("currentSlotIndex", currentSlotIndex);
    v.State("isPointerOverInventory", isPointerOverInventory);
    v.State("isCooldown", isCooldown);
    v.Editor("cooldownDuration", cooldownDuration);
}

void InventorySystem::Awake() {
    // A second inventory stops here, before it adds an audio source or touches the tiles.
    if (!ClaimInstance(Instance, *this))
        return;
    audioSource = &Object().AddComponent<AudioSource>();
    audioSource->SetPlayOnAwake(false);
    FindSlotParts(0, slot1, "inv1 pol1", "Slot1 or inv1 pol1 is not assigned or found in the inspector.");
    FindSlotParts(1, slot2, "inv1 pol2", "Slot2 or inv1 pol2 is not assigned or found in the inspector.");
    // A hidden icon stands for an empty slot: UpdateSlotUI sets a picture only on an icon that is
    // inactive.
    if (slot1Icon)
        slot1Icon->Object().SetActive(false);
    else
        Log::Error("Slot1Icon is not assigned in the inspector.");
    if (slot2Icon)
        slot2Icon->Object().SetActive(false);
    else
        Log::Error("Slot2Icon is not assigned in the inspector.");
}

void InventorySystem::FindSlotParts(int slotIndex, const Ref<SceneObject>& slot, const char* bottomName,
                                    const char* error) {
    const size_t i = size_t(slotIndex);
    slotImages_[i] = slot ? slot->GetComponent<Image>() : nullptr;
    // Must be read before any highlight recolours the tile. White fills in when there is no Image,
    // so a reset has a colour to use.
    originalSlotColors_[i] = slotImages_[i] ? slotImages_[i]->color : kWhite;
    SceneObject* bottom = slot ? slot->FindChild(bottomName) : nullptr;
    if (!bottom) {
        Log::Error(error);
        return;
    }
    slotParts_[i] = {slotImages_[i], bottom->GetComponent<Image>()};
}

bool InventorySystem::CanAddItem() const {
    for (const Ref<PickupItem>& item : items)
        if (!item)
            return true;
    return false;
}

void InventorySystem::AddItem(PickupItem& item) {
    // Taken by reference so that the assignment below writes into the list. The lowest empty entry
    // wins: with slot 0 free and slot 1 full, the item goes to slot 0.
    for (Ref<PickupItem>& slot : items) {
        if (slot)
            continue;
        slot = &item;
        UpdateInventoryUI();
        PlayPickupSound(item.pickupSound);
        Log::Info("Item added to inventory: " + item.Object().Name());
        return;
    }
    if (MessageManager::Instance)
        MessageManager::Instance->ShowMessage(MessageManager::Instance->fullInventoryMessage);
    Log::Info("Inventory is full. Cannot add item: " + item.Object().Name());
}

void InventorySystem::UpdateInventoryUI() {
    UpdateSlotUI(slot1Icon.Get(), items[0].Get());
    UpdateSlotUI(slot2Icon.Get(), items[1].Get());
}

void InventorySystem::UpdateSlotUI(Image* slotIcon, PickupItem* item) {
    if (!slotIcon)
        return;
    SceneObject& icon = slotIcon->Object();
    if (!item) {
        icon.SetActive(false);
        return;
    }
    // An active icon already shows its item. This relies on an emptied slot passing through the
    // branch above, which hides the icon, before another item fills it.
    if (icon.ActiveSelf())
        return;
    slotIcon->SetSprite(item->GetIcon());
    icon.SetActive(true);
    Log::Info("Icon added to slot: " + item->Object().Name());
}

void InventorySystem::UseItem(int slotIndex) {
    if (isCooldown) {
        Log::Info("Cooldown is active. Cannot switch items.");
        return;
    }
    // A tap on an empty tile leaves the present item in the hand and starts no cooldown.
    if (!ValidSlot(slotIndex) || !items[size_t(slotIndex)])
        return;
    PickupItem& item = *items[size_t(slotIndex)];
    if (slotIndex == currentSlotIndex) {
        Log::Info("Item in the slot is already in hand: " + item.Object().Name());
        return;
    }
    // False on the first use, when currentSlotIndex is still -1 and no tile needs its colours
    // back.
    if (ValidSlot(currentSlotIndex)) {
        HighlightSlot(currentSlotIndex, false);
        const Color original = originalSlotColors_[size_t(currentSlotIndex)];
        ColorSlot(currentSlotIndex, original, original);
    }
    if (ItemInHand* hand = GetWorld().FindObjectOfType<ItemInHand>())
        hand->ShowItemInHand(item);
    HighlightSlot(slotIndex, true);
    ColorSlot(slotIndex, selectedItemColor, selectedItemBottomColor);
    currentSlotIndex = slotIndex;
    Log::Info(Format("Item used from slot {0}", slotIndex));
    if (MessageManager::Instance)
        MessageManager::Instance->ShowSwitchMessage();
    PlayPickupSound(switchSound);
    // Reached only by a real switch; a tap refused above neither starts nor extends the lock.
    StartSequence(SwitchLock());
}

Sequence InventorySystem::SwitchLock() {
    isCooldown = true;
    // With cooldownDuration at 1, UseItem refuses both slots for one second of game time.
    co_await WaitSeconds(cooldownDuration);
    isCooldown = false;
}

void InventorySystem::RemoveItem(PickupItem& item) {
    for (int i = 0; i < 2; ++i) {
        // Matched by identity, so a second item of the same kind in the other slot is not removed
        // by mistake.
        if (items[size_t(i)].Get() != &item)
            continue;
        items[size_t(i)].Reset();
        UpdateInventoryUI();
        ResetSlotColor(i);
        Log::Info("Item removed from inventory: " + item.Object().Name());
        ResetSelectionIf(i);
        return;
    }
    Log::Info("Item not found in inventory: " + item.Object().Name());
}

void InventorySystem::ClearSlot(int slotIndex) {
    if (!ValidSlot(slotIndex))
        return;
    // Only the entry is emptied. ItemInHand is not told, so an item being held stays in the hand.
    items[size_t(slotIndex)].Reset();
    UpdateInventoryUI();
    HighlightSlot(slotIndex, false);
    ResetSlotColor(slotIndex);
    Log::Info(Format("Slot cleared: {0}", slotIndex));
    ResetSelectionIf(slotIndex);
}

void InventorySystem::ResetSelectionIf(int slotIndex) {
    if (slotIndex != currentSlotIndex)
        return;
    // Without this, UseItem would take the next item put in this slot for the one already in the
    // hand and refuse it.
    currentSlotIndex = -1;
    Log::Info("Current slot index reset to -1.");
}

void InventorySystem::PlayPickupSound(const Asset<AudioClip>& clip) {
    if (clip && audioSource)
        audioSource->PlayOneShot(clip);
}

// Recolours the tile's own picture only; ColorSlot also reaches the child image, which is why
// UseItem calls both.
void InventorySystem::HighlightSlot(int slotIndex, bool highlight) {
    if (!ValidSlot(slotIndex) || !slotImages_[size_t(slotIndex)])
        return;
    slotImages_[size_t(slotIndex)]->color =
        highlight ? selectedItemColor : originalSlotColors_[size_t(slotIndex)];
}

void InventorySystem::ColorSlot(int slotIndex, Color topColor, Color bottomColor) {
    if (!ValidSlot(slotIndex))
        return;
    SlotParts& parts = slotParts_[size_t(slotIndex)];
    if (parts.top)
        parts.top->color = topColor;
    if (parts.bottom)
        parts.bottom->color = bottomColor;
}

void InventorySystem::ResetSlotColor(int slotIndex) {
    if (!ValidSlot(slotIndex))
        return;
    // One colour is stored per slot, taken from the tile's own Image, and it serves both parts.
    const Color original = originalSlotColors_[size_t(slotIndex)];
    ColorSlot(slotIndex, original, original);
}

}  // namespace lk
