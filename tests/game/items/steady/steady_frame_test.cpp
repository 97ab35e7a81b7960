// The items' steady frames allocate nothing: the held item following the camera, taps whose casts
// reach an item out of reach, and the nail gun's ray at the screen centre.
#include <gtest/gtest.h>

#include "game/items/object_highlight.h"
#include "tests/game/items/items_world.h"
#include "tests/support/allocation_counter.h"

namespace lk::test {
namespace {

TEST(ItemsSteadyFrame, HoldingTappingAndAimingAllocateNothing) {
    for (const char* held : {"Scissors", "Nailgun"}) {
        ItemsWorld w;
        w.Place("Key", {1, 1.6f, 10});  // pressed and lifted over, but out of reach
        w.PickUp({held});
        w.Tap(w.Centre("InventoryHUD/InventoryPanel/Slot1"));
        const Vec2 key = w.ScreenPoint(w.Find("Key").Position());
        w.Tap(key);  // the first tap may size what later ones reuse
        w.Wait(0.5f);
        AllocationCounter allocations;
        for (int i = 0; i < 10; ++i)
            w.Tap(key);
        w.Step(20);
        EXPECT_EQ(allocations.Count(), 0u) << held;
        EXPECT_FALSE(w.Item("Key").isPickedUp);
    }
}

// The hints' frames: the glow lasting and ending, and taps on a hint object out of reach. Starting
// the glow or a hint's display starts a sequence, which may allocate; the frames between do not.
TEST(ItemsSteadyFrame, GlowingAndTappingHintsOutOfReachAllocateNothing) {
    ItemsWorld w("tests/content/items/hints.yaml");
    ObjectHighlight& highlight = w.Get<ObjectHighlight>("Hints");
    w.Place("Socket", {0, 1.6f, 2.5f});
    const Vec2 socket = w.ScreenPoint(w.Find("Socket").Position());
    w.Tap(socket);
    highlight.StartHighlight();  // the first glow sizes the list of renderers for the next
    w.Wait(12.1f);
    highlight.StartHighlight();
    AllocationCounter allocations;
    for (int i = 0; i < 10; ++i)
        w.Tap(socket);
    w.Wait(10);  // the glow ends and gives everything back
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_FALSE(w.Find("HintsHUD/SocketHint").ActiveSelf());
}

}  // namespace
}  // namespace lk::test
