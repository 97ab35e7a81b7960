#pragma once
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// One inventory tile: a tap on it asks the inventory to take this slot's item into the hand.
/// Hears clicks in the interface-events phase; no frame work.
class InventorySlot : public Behaviour, public PointerHandler {
    LK_BEHAVIOUR(InventorySlot)
public:
    int slotIndex = 0;

    void Reflect(FieldVisitor& v) override { v.Editor("slotIndex", slotIndex); }
    uint32_t HandledPointerEvents() const override { return kClick; }
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace lk
