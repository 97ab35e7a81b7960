// Cutting wires with the scissors: a trap's wire by a tap on it, the hatch's wire by walking into
// it; with anything else in the hand both stay whole.
#include <gtest/gtest.h>

#include "engine/animation.h"
#include "game/enemy/trap_wire.h"
#include "game/enemy/wire_cut_trigger.h"
#include "game/puzzles/hatch.h"
#include "tests/game/items/items_world.h"

namespace lk::test {
namespace {

void Take(ItemsWorld& w, std::string_view item) {
    const int slot = w.Inventory().items[0] == &w.Item(item) ? 1 : 2;
    w.Tap(w.Centre(slot == 1 ? "InventoryHUD/InventoryPanel/Slot1" : "InventoryHUD/InventoryPanel/Slot2"));
    w.Wait(1.1f);  // the inventory takes no second choice within a second
}

TEST(TrapWire, ATapCutsItOnlyWithTheScissorsInTheHand) {
    ItemsWorld w;  // the room's player taps on the Interactable layer up to 4 away
    SceneObject& wire = w.world.CreateObject("Wire");
    wire.SetLayer(w.world.Layers().NameToLayer("Interactable"));
    wire.SetPosition({0, 1.6f, 3});
    BoxCollider& box = wire.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {2, 0.06f, 0.06f};
    wire.AddComponent<TrapWire>();
    w.world.GetService<Physics>().SyncTransforms();
    w.PickUp({"Scissors", "Key"});
    const Vec2 onTheWire = w.ScreenPoint(wire.Position());
    Take(w, "Key");
    w.Tap(onTheWire);
    EXPECT_TRUE(wire.ActiveSelf()) << "the key cuts nothing";
    Take(w, "Scissors");
    Log::Capture log;
    w.Tap(onTheWire);
    EXPECT_FALSE(wire.ActiveSelf());
    EXPECT_EQ(log.Count("Trap wire has been cut: Wire"), 1u);
}

class HatchWire : public ::testing::Test {
protected:
    HatchWire() {
        w.Find("Player").AddComponent<CharacterController>().center = {0, 1, 0};
        hatch.SetPosition({0, 3, -6});
        hatch.AddComponent<BoxCollider>();
        std::string error;
        auto controller = w.world.Assets().Load<AnimationController>("animation/hatch.yaml", error);
        if (!controller)
            throw std::runtime_error(error);
        hatch.AddComponent<Animator>().SetController(controller);
        hatch.AddComponent<Hatch>();
        SceneObject& zone = w.world.CreateObject("HatchWire");
        zone.SetPosition({0, 1, -4});
        BoxCollider& box = zone.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 2, 1};
        cut = &zone.AddComponent<WireCutTrigger>();
        cut->wireObject = &wireObject;
        cut->hatchObject = &hatch;
        cut->scissorsHintTrigger = &hint;
        w.PickUp({"Scissors", "Key"});
        w.Step();  // the trigger's start finds the hatch's animator
    }
    void Walk(Vec3 to) {
        w.Place("Player", to);
        w.Step();
    }

    ItemsWorld w;
    SceneObject& hatch = w.world.CreateObject("Hatch");
    SceneObject& wireObject = w.world.CreateObject("WireObject");
    SceneObject& hint = w.world.CreateObject("ScissorsHint");
    WireCutTrigger* cut = nullptr;
    const Vec3 kIn{0, 0.05f, -4}, kOut{0, 0.05f, 0};
};

TEST_F(HatchWire, WalkingInWithoutTheScissorsLeavesItForLaterWithThemItIsCutOnceAndTheHatchOpens) {
    Take(w, "Key");
    Walk(kIn);
    w.Wait(1.5f);
    EXPECT_FALSE(cut->hasTriggered);
    EXPECT_TRUE(wireObject.ActiveSelf());
    EXPECT_FALSE(hatch.GetComponent<Hatch>()->IsOpened);
    Walk(kOut);
    Take(w, "Scissors");
    Log::Capture log;
    Walk(kIn);
    EXPECT_TRUE(cut->hasTriggered);
    EXPECT_FALSE(wireObject.ActiveSelf());
    EXPECT_FALSE(hint.ActiveSelf());
    EXPECT_EQ(log.Count("Disabling trigger object ScissorsHint"), 1u);
    w.Wait(0.9f);
    EXPECT_FALSE(hatch.GetComponent<Hatch>()->IsOpened) << "a second after the cut, not at once";
    w.Wait(0.2f);
    // "Activate" swings it open, and the swing frees the way as the nails would have.
    EXPECT_TRUE(hatch.GetComponent<Hatch>()->IsOpened);
    EXPECT_FALSE(hatch.GetComponent<BoxCollider>()->Enabled());
    Walk(kOut);
    Walk(kIn);
    EXPECT_EQ(log.Count("Disabling trigger object ScissorsHint"), 1u) << "once only";
}

}  // namespace
}  // namespace lk::test
