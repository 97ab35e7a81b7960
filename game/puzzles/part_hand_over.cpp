/*
 * Removes an accepted part from slot, hand and scene, working through one pointer taken before the
 * hand is cleared.
 */
#include "game/puzzles/part_hand_over.h"

#include "game/items/inventory_system.h"
#include "game/items/pickup_item.h"

namespace lk {

void HandOverHeldPart(ItemInHand& hand) {
    PickupItem* part = hand.currentItem.Get();
    if (!part)
        return;
    if (InventorySystem* inventory = InventorySystem::Instance.Get())
        inventory->ClearSlot(inventory->currentSlotIndex);
    // Detached first, so the part no longer hangs on the hand when it is used and cleared.
    part->Object().SetParent(nullptr, true);
    part->Use();
    hand.ClearCurrentItem(true);
}

std::string_view HeldPartName(const ItemInHand& hand) {
    const PickupItem* part = hand.currentItem.Get();
    return part ? std::string_view(part->Object().Name()) : std::string_view();
}

}  // namespace lk
