#pragma once
#include <array>
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

class PickupItem;

/// The player's two inventory slots and their tiles. Items come in only by being picked up
/// (AddItem) and leave by RemoveItem or ClearSlot; tapping a tile (InventorySlot) takes its item
/// into the hand and locks switching for `cooldownDuration` s of game time. Lives on the inventory
/// panel, whose pointer enter and exit say whether a finger is over it. The scene's one inventory
/// is `Instance`; a second destroys its own object at creation. No frame work.
class InventorySystem : public Behaviour, public PointerHandler {
    LK_BEHAVIOUR(InventorySystem)
public:
    static inline Ref<InventorySystem> Instance;

    Ref<SceneObject> slot1;
    Ref<SceneObject> slot2;
    Color selectedItemColor;
    Color selectedItemBottomColor;
    Asset<AudioClip> switchSound;
    Ref<Image> slot1Icon;
    Ref<Image> slot2Icon;
    std::vector<Ref<PickupItem>> items = std::vector<Ref<PickupItem>>(2);
    int currentSlotIndex = -1;
    Ref<AudioSource> audioSource;
    bool isPointerOverInventory = false;
    bool isCooldown = false;
    float cooldownDuration = 1;

    bool CanAddItem() const;
    void AddItem(PickupItem& item);
    void UseItem(int slotIndex);
    void RemoveItem(PickupItem& item);
    void ClearSlot(int slotIndex);
    void UpdateInventoryUI();
    const std::vector<Ref<PickupItem>>& GetItems() const { return items; }
    int GetCurrentSlotIndex() const { return currentSlotIndex; }
    bool IsPointerOverInventory() const { return isPointerOverInventory; }
    void PlayPickupSound(const Asset<AudioClip>& clip);

    void HighlightSlot(int slotIndex, bool highlight);
    void ColorSlot(int slotIndex, Color topColor, Color bottomColor);
    void ResetSlotColor(int slotIndex);
    void UpdateSlotUI(Image* slotIcon, PickupItem* item);

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    uint32_t HandledPointerEvents() const override { return kEnter | kExit; }
    void OnPointerEnter(const PointerEventData&) override { isPointerOverInventory = true; }
    void OnPointerExit(const PointerEventData&) override { isPointerOverInventory = false; }

private:
    struct SlotParts {
        Ref<Image> top;     // the tile's picture
        Ref<Image> bottom;  // its child "inv1 pol1" / "inv1 pol2"
    };
    void FindSlotParts(int slotIndex, const Ref<SceneObject>& slot, const char* bottomName,
                       const char* error);
    /// A slot just emptied was the one in the hand: nothing is selected any more.
    void ResetSelectionIf(int slotIndex);
    Sequence SwitchLock();

    std::array<Ref<Image>, 2> slotImages_;
    std::array<Color, 2> originalSlotColors_;
    std::array<SlotParts, 2> slotParts_;
};

}  // namespace lk
