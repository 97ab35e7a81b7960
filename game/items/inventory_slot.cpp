/*
 * Passes a tile's click on to the scene's inventory as slotIndex, if one exists.
 */
#include "game/items/inventory_slot.h"

#include "game/items/inventory_system.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(InventorySlot)

void InventorySlot::OnPointerClick(const PointerEventData&) {
    if (InventorySystem::Instance)
        InventorySystem::Instance->UseItem(slotIndex);
}

}  // namespace lk
