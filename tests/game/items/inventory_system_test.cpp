// The two slots, their tiles, the switching lock and the message line.
#include <gtest/gtest.h>

#include "tests/game/items/items_world.h"

namespace lk::test {
namespace {

// Gives the slots' item names in slot order, with "" for an empty slot, so one comparison checks
// both what is stored and where.
std::vector<std::string> SlotNames(InventorySystem& inventory) {
    std::vector<std::string> names;
    for (const Ref<PickupItem>& item : inventory.items)
        names.push_back(item ? item->Object().Name() : "");
    return names;
}

// The scissors and the key take slots 0 and 1, so the lever finds none free. A refusal must leave
// it active in the scene and not picked up.
TEST(InventorySystem, AThirdItemIsRefusedWithTheFullInventoryMessage) {
    ItemsWorld w;
    Log::Capture log;
    w.PickUp({"Scissors", "Key", "RedLever"});
    EXPECT_EQ(SlotNames(w.Inventory()), (std::vector<std::string>{"Scissors", "Key"}));
    EXPECT_TRUE(log.Contains("Item added to inventory: Scissors", LogLevel::Info));
    EXPECT_FALSE(w.Item("RedLever").isPickedUp);
    EXPECT_TRUE(w.Find("RedLever").ActiveSelf());
    EXPECT_TRUE(w.Find("InventoryHUD/Messages/FullInventoryMessage").ActiveSelf());
    EXPECT_FALSE(w.Find("InventoryHUD/Messages/KeyPickedUp").ActiveSelf());
    // Each filled tile shows its item's icon, drawn from the item's model.
    for (const char* slot :
         {"InventoryHUD/InventoryPanel/Slot1/Icon", "InventoryHUD/InventoryPanel/Slot2/Icon"})
        EXPECT_TRUE(w.Find(slot).ActiveSelf()) << slot;
    // Checked on the second tile, so an icon drawn into the wrong slot would show up here.
    EXPECT_EQ(w.Get<Image>("InventoryHUD/InventoryPanel/Slot2/Icon").sprite.data, w.Item("Key").GetIcon());
}

// Removing the scissors leaves {"", "Key"}. The lever must land at index 0 while the key stays at
// 1: the remaining items do not shift to close the gap.
TEST(InventorySystem, ThePickUpAfterASlotEmptiesFillsTheFirstFreeSlot) {
    ItemsWorld w;
    w.PickUp({"Scissors", "Key"});
    w.Inventory().RemoveItem(w.Item("Scissors"));
    EXPECT_FALSE(w.Find("InventoryHUD/InventoryPanel/Slot1/Icon").ActiveSelf());
    w.PickUp({"RedLever"});
    EXPECT_EQ(SlotNames(w.Inventory()), (std::vector<std::string>{"RedLever", "Key"}));
}

// Taps fall at about 0, 0.5 and 1.04 s: taken, refused, taken. The refused tap must not restart
// the lock, or the third, only about half a second after it, would be refused too.
TEST(InventorySystem, SwitchingIsLockedForOneSecond) {
    ItemsWorld w;
    w.PickUp({"Scissors", "Key"});
    InventorySystem& inventory = w.Inventory();
    // Read before the first tap, while neither tile is selected, so it is the colour slot 1 must
    // return to once the key is chosen.
    const Color grey = w.Get<Image>("InventoryHUD/InventoryPanel/Slot2").color;
    w.Tap(w.Centre("InventoryHUD/InventoryPanel/Slot1"));
    EXPECT_EQ(w.Hand().currentItem, &w.Item("Scissors"));
    EXPECT_EQ(inventory.currentSlotIndex, 0);
    EXPECT_EQ(w.Get<Image>("InventoryHUD/InventoryPanel/Slot1").color, inventory.selectedItemColor);
    EXPECT_EQ(w.Get<Image>("InventoryHUD/InventoryPanel/Slot1/inv1 pol1").color,
              inventory.selectedItemBottomColor);

    Log::Capture log;
    w.Wait(0.5f);
    w.Tap(w.Centre("InventoryHUD/InventoryPanel/Slot2"));
    EXPECT_TRUE(log.Contains("Cooldown is active. Cannot switch items.", LogLevel::Info));
    EXPECT_EQ(w.Hand().currentItem, &w.Item("Scissors"));

    w.Wait(0.5f);  // the lock began with the first click, 1.04 s ago; this tap clicks 0.04 s later
    w.Tap(w.Centre("InventoryHUD/InventoryPanel/Slot2"));
    EXPECT_EQ(w.Hand().currentItem, &w.Item("Key"));
    EXPECT_EQ(inventory.currentSlotIndex, 1);
    EXPECT_FALSE(w.Find("Scissors").ActiveSelf());  // back to its slot, stored
    // The flag is cleared by the switch although nothing removed the scissors from the inventory,
    // so false alone does not mean an item is in no slot.
    EXPECT_FALSE(w.Item("Scissors").isPickedUp);
    EXPECT_EQ(w.Get<Image>("InventoryHUD/InventoryPanel/Slot1").color, grey);
    EXPECT_EQ(w.Get<Image>("InventoryHUD/InventoryPanel/Slot1/inv1 pol1").color, grey);
}

TEST(InventorySystem, TappingTheTileAlreadyInHandStartsNoLock) {
    ItemsWorld w;
    w.PickUp({"Scissors", "Key"});
    w.Tap(w.Centre("InventoryHUD/InventoryPanel/Slot1"));
    // Outlasts the lock of the first tap, so the isCooldown check below depends on the second tap
    // alone.
    w.Wait(1.1f);
    Log::Capture log;
    w.Tap(w.Centre("InventoryHUD/InventoryPanel/Slot1"));
    EXPECT_TRUE(log.Contains("Item in the slot is already in hand: Scissors", LogLevel::Info));
    EXPECT_FALSE(w.Inventory().isCooldown);
    w.Tap(w.Centre("InventoryHUD/InventoryPanel/Slot2"));  // at once, as no lock started
    EXPECT_EQ(w.Hand().currentItem, &w.Item("Key"));
}

// If the index stayed at 0 after the hand emptied, a tap on the refilled first tile could pass for
// one on the tile already in hand, and the key would not come out.
TEST(InventorySystem, RemovingTheHeldItemResetsTheSelection) {
    ItemsWorld w;
    w.PickUp({"Scissors"});
    w.Tap(w.Centre("InventoryHUD/InventoryPanel/Slot1"));
    Log::Capture log;
    w.Inventory().RemoveItem(w.Item("Scissors"));
    w.Hand().ClearCurrentItem(true);
    EXPECT_EQ(w.Inventory().currentSlotIndex, -1);
    EXPECT_TRUE(log.Contains("Current slot index reset to -1.", LogLevel::Info));
    w.PickUp({"Key"});
    // Lets the lock from the scissors' tap run out first, so that it cannot be what refuses the
    // key.
    w.Wait(1.1f);
    w.Tap(w.Centre("InventoryHUD/InventoryPanel/Slot1"));  // the same tile, refilled
    EXPECT_EQ(w.Hand().currentItem, &w.Item("Key"));
}

// The first message is due to end at 3 s, the second, shown at 2 s, at 5 s. The look at 4 s falls
// between them: a timer left over from the first would already have hidden the second.
TEST(MessageManager, ASecondMessageReplacesTheFirstWithItsOwnThreeSeconds) {
    ItemsWorld w;
    MessageManager& messages = *MessageManager::Instance;
    SceneObject& first = w.Find("InventoryHUD/Messages/KeyPickedUp");
    SceneObject& second = w.Find("InventoryHUD/Messages/SwitchMessage");
    messages.ShowMessage(&first);
    w.Wait(2);
    messages.ShowMessage(&second);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_TRUE(second.ActiveSelf());
    w.Wait(2);  // 4 s after the first: the first's timer is gone, the second has 1 s left
    EXPECT_TRUE(second.ActiveSelf());
    EXPECT_EQ(messages.currentMessage, &second);
    w.Wait(1.1f);
    EXPECT_FALSE(second.ActiveSelf());
    EXPECT_FALSE(messages.currentMessage);
}

// The instance that came first wins, and the later one takes its whole object with it, not just
// the component.
TEST(InventorySystem, ASecondInventoryOrMessageManagerRemovesItself) {
    ItemsWorld w;
    InventorySystem& inventory = w.Inventory();
    MessageManager& messages = *MessageManager::Instance;
    SceneObject& secondInventory = w.world.CreateObject("SecondInventory");
    secondInventory.AddComponent<InventorySystem>();
    SceneObject& secondMessages = w.world.CreateObject("SecondMessages");
    secondMessages.AddComponent<MessageManager>();
    // No frame is stepped after AddComponent, so the duplicate must already be marked destroyed
    // when that call returns.
    EXPECT_TRUE(secondInventory.IsDestroyed());
    EXPECT_TRUE(secondMessages.IsDestroyed());
    // A duplicate that put itself into Instance before going would leave other code pointing at a
    // destroyed object.
    EXPECT_EQ(InventorySystem::Instance, &inventory);
    EXPECT_EQ(MessageManager::Instance, &messages);
}

}  // namespace
}  // namespace lk::test
