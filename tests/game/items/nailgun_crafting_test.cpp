// The nail gun's workbench: each part brought in the hand is fitted once, in any order, also when
// chosen while already standing at the bench; the gun shows half a second after the third.
#include <gtest/gtest.h>

#include "game/items/nailgun.h"
#include "game/items/nailgun_crafting_system.h"
#include "tests/game/items/items_world.h"

namespace lk::test {
namespace {

const Vec3 kAtBench{0, 0.05f, -6};  // inside the bench's volume (tests/content/items/workbench_room.yaml)
const Vec3 kAway{0, 0.05f, 0};
const char* const kPart[] = {"NailgunBody", "NailgunMagazine", "NailgunGrip"};  // tagged Part1..Part3
const char* const kCopy[] = {"NailgunBench/BodyOnBench", "NailgunBench/MagazineOnBench",
                             "NailgunBench/GripOnBench"};

struct BenchRoom {
    ItemsWorld w{"tests/content/items/workbench_room.yaml"};

    NailgunCraftingSystem& Bench() { return w.Get<NailgunCraftingSystem>("NailgunBench"); }
    void Walk(Vec3 to) {
        w.Place("Player", to);
        w.Step();
    }
    // Picks the item up where it waits, takes it into the hand and walks it to the bench.
    void Bring(const char* item) {
        Walk(kAway);
        w.PickUp({item});
        w.Wait(1.1f);  // the inventory takes no second choice within a second
        const int slot = w.Inventory().items[0] == &w.Item(item) ? 1 : 2;
        w.Tap(
            w.Centre(slot == 1 ? "InventoryHUD/InventoryPanel/Slot1" : "InventoryHUD/InventoryPanel/Slot2"));
        ASSERT_EQ(w.Hand().currentItem, &w.Item(item));
        Walk(kAtBench);
    }
    bool Fitted(int part) { return w.world.FindByPath(kCopy[part])->ActiveSelf(); }
};

class Workbench : public ::testing::Test, public BenchRoom {};

TEST(WorkbenchInAnyOrder, EachPartFitsOnceAndTheGunShowsHalfASecondAfterTheThird) {
    for (const std::array<int, 3>& order : {std::array{2, 0, 1}, std::array{1, 2, 0}}) {
        BenchRoom fresh;
        for (int step = 0; step < 3; ++step) {
            const int part = order[size_t(step)];
            fresh.Bring(kPart[part]);
            PickupItem& item = fresh.w.Item(kPart[part]);
            EXPECT_TRUE(fresh.Fitted(part)) << kPart[part];
            EXPECT_FALSE(fresh.w.Hand().currentItem);
            EXPECT_FALSE(item.Object().ActiveSelf());
            EXPECT_TRUE(item.isUsed) << "a fitted part never returns";
            for (const Ref<PickupItem>& held : fresh.w.Inventory().items)
                EXPECT_NE(held, &item) << "its slot is free";
            EXPECT_EQ(fresh.Bench().installedParts, step + 1);
        }
        SceneObject& gun = *fresh.w.world.FindByPath("Nailgun");
        fresh.w.Wait(0.4f);
        EXPECT_FALSE(gun.ActiveSelf()) << "not at once";
        fresh.w.Wait(0.2f);
        EXPECT_TRUE(gun.ActiveSelf());
        for (int part = 0; part < 3; ++part)
            EXPECT_FALSE(fresh.Fitted(part)) << "the whole gun replaces the copies";
    }
}

TEST_F(Workbench, APartChosenWhileStandingAtTheBenchFitsOnTheNextStepAndAnotherItemStays) {
    w.PickUp({"NailgunBody", "Key"});
    w.Wait(1.1f);
    w.Tap(w.Centre("InventoryHUD/InventoryPanel/Slot2"));  // the key
    Walk(kAtBench);
    w.Wait(0.5f);
    EXPECT_EQ(w.Hand().currentItem, &w.Item("Key")) << "the bench takes parts only";
    EXPECT_EQ(Bench().installedParts, 0);
    w.Wait(0.6f);
    w.Tap(w.Centre("InventoryHUD/InventoryPanel/Slot1"));  // the body, without leaving the bench
    w.Step();
    EXPECT_TRUE(Fitted(0));
    EXPECT_EQ(Bench().installedParts, 1);
    EXPECT_EQ(w.Inventory().items[1], &w.Item("Key"));
}

TEST(WorkbenchWithoutACopy, SaysSoAtTheStartAndStillCountsThePart) {
    ItemsWorld w{"tests/content/items/workbench_room.yaml"};
    NailgunCraftingSystem& bench = w.Get<NailgunCraftingSystem>("NailgunBench");
    // Its start has run; a bench set up without the body's copy from the outset says so then.
    World other;
    std::string error;
    ASSERT_TRUE(other.LoadSceneNow("tests/content/items/workbench_room.yaml", error)) << error;
    other.FindByPath("NailgunBench")->GetComponent<NailgunCraftingSystem>()->part1Duplicate = nullptr;
    Log::Capture log;
    other.Step(0.02f);
    EXPECT_EQ(log.Count("Workbench NailgunBench: no copy for Part1; the part still fits."), 1u);
    bench.part1Duplicate = nullptr;
    w.PickUp({"NailgunBody"});
    w.Wait(1.1f);
    w.Tap(w.Centre("InventoryHUD/InventoryPanel/Slot1"));
    w.Place("Player", kAtBench);
    w.Step();
    EXPECT_EQ(bench.installedParts, 1);
    EXPECT_FALSE(w.Hand().currentItem);
}

TEST(Nailgun, ItsFiringAnimationFiresTheNailAndPlaysTheShot) {
    ItemsWorld w{"tests/content/items/workbench_room.yaml"};
    SceneObject& gun = *w.world.FindByPath("Nailgun");
    gun.SetActive(true);
    w.Step();
    Log::Capture log;
    gun.GetComponent<Animator>()->SetTrigger("Fire");
    w.Step(2);
    EXPECT_EQ(log.Count("Nail fired"), 1u);
    EXPECT_TRUE(gun.GetComponent<Nailgun>()->audioSource->IsPlaying());
}

}  // namespace
}  // namespace lk::test
