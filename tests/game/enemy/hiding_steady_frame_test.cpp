// The hiding places and the safe zones allocate nothing in a steady frame: hidden in a wardrobe
// with a finger resting on the screen, and standing in two safe zones at once.
#include "tests/game/enemy/hiding_room.h"
#include "tests/support/allocation_counter.h"

namespace lk::test {
namespace {

class HidingSteadyFrame : public HidingRoom {
protected:
    size_t CountAllocations(int frames) {
        size_t allocations = 0;
        for (int i = 0; i < frames; ++i) {
            AllocationCounter counter;
            Frames(1);
            allocations += counter.Count();
        }
        return allocations;
    }
};

TEST_F(HidingSteadyFrame, HiddenWithAFingerRestingAllocatesNothing) {
    HideInWardrobe();
    Down({900, 400}, 3);  // a resting finger is visited every frame
    Frames(30);
    EXPECT_EQ(CountAllocations(120), 0u);
    EXPECT_TRUE(LockerInteraction::isPlayerInLocker);
}

TEST_F(HidingSteadyFrame, StandingInTwoSafeZonesAllocatesNothing) {
    Stand(7.5f, 0);
    Frames(30);
    ASSERT_EQ(Safety().safeZones.size(), 2u);
    EXPECT_EQ(CountAllocations(120), 0u);
}

}  // namespace
}  // namespace lk::test
