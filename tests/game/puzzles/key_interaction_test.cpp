// The key's zone before the locked door: the key is spent in it and the door opens two seconds
// later, also when the key is taken into the hand while already standing there.
#include <gtest/gtest.h>

#include "game/puzzles/door_controller.h"
#include "game/puzzles/key_interaction.h"
#include "tests/game/items/items_world.h"

namespace lk::test {
namespace {

const Vec3 kInZone{0, 0.05f, -6};  // the zone spans z -7..-5 (tests/content/puzzles/key_room.yaml)
const Vec3 kOutside{0, 0.05f, 0};

class KeyRoom : public ::testing::Test {
protected:
    ItemsWorld w{"tests/content/puzzles/key_room.yaml"};

    void Walk(Vec3 to) {
        w.Place("Player", to);
        w.Step();  // the next fixed step tells the zone
    }
    void Choose(int slot) {
        w.Tap(
            w.Centre(slot == 1 ? "InventoryHUD/InventoryPanel/Slot1" : "InventoryHUD/InventoryPanel/Slot2"));
    }
    DoorController& Door() { return w.Get<DoorController>("LockedDoor"); }
    bool Barred() { return w.Get<BoxCollider>("LockedDoor/Barrier").Enabled(); }
};

TEST_F(KeyRoom, TheKeyBroughtIntoTheZoneOpensTheDoorTwoSecondsLater) {
    w.PickUp({"Key"});
    Choose(1);
    ASSERT_EQ(w.Hand().currentItem, &w.Item("Key"));
    Walk(kInZone);
    // Spent at once: out of the hand and the inventory, its object switched off, the hint gone.
    EXPECT_FALSE(w.Hand().currentItem);
    EXPECT_FALSE(w.Inventory().items[0]);
    EXPECT_FALSE(w.Find("Key").ActiveSelf());
    EXPECT_FALSE(w.Find("KeyHint").ActiveSelf());
    w.Wait(1.9f);
    EXPECT_FALSE(Door().Enabled());
    EXPECT_FALSE(Door().isOpen);
    EXPECT_TRUE(Barred());
    w.Wait(0.2f);
    EXPECT_TRUE(Door().Enabled());
    EXPECT_TRUE(Door().isOpen);
    EXPECT_FALSE(Barred());
}

TEST_F(KeyRoom, TheKeyChosenWhileStandingInTheZoneCountsAndOnlyThere) {
    w.PickUp({"Scissors", "Key"});
    Choose(1);
    Walk(kInZone);
    w.Wait(2.5f);
    EXPECT_FALSE(Door().isOpen) << "the scissors open nothing";
    EXPECT_EQ(w.Inventory().items[1], &w.Item("Key"));
    Choose(2);
    w.Step();
    EXPECT_FALSE(w.Hand().currentItem) << "spent as soon as it came into the hand";
    w.Wait(2.1f);
    EXPECT_TRUE(Door().isOpen);
    EXPECT_EQ(w.Inventory().items[0], &w.Item("Scissors"));
}

TEST_F(KeyRoom, TheKeyChosenAfterLeavingTheZoneStaysInTheHand) {
    w.PickUp({"Scissors", "Key"});
    Choose(1);
    Walk(kInZone);
    Walk(kOutside);
    w.Wait(1.1f);  // the inventory takes no second choice within a second
    ASSERT_FALSE(w.Get<KeyInteraction>("KeyZone").isPlayerInsideTrigger);
    Choose(2);
    w.Wait(2.5f);
    EXPECT_EQ(w.Hand().currentItem, &w.Item("Key"));
    EXPECT_FALSE(Door().isOpen);
    EXPECT_TRUE(Barred());
}

}  // namespace
}  // namespace lk::test
