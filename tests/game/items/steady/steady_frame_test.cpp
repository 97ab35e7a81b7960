// The items' steady frames allocate nothing: the held item following the camera, taps whose casts
// reach an item out of reach, and the nail gun's ray at the screen centre.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lk::test
