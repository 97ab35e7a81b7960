// A steady frame of the player's body allocates nothing: walking, looking, footsteps.
#include "player_world.h"
#include "tests/support/allocation_counter.h"

namespace lk::test {
namespace {

class SteadyFrame : public PlayerWorld {};

TEST_F(SteadyFrame, WalkingAndLookingAllocateNothing) {
    ASSERT_TRUE(loaded);
    Settle();
    Teleport({2, 0.05f, -8});
    Stick({0, 1});
    Down(1, {700, 400});
    Frames(64);  // warm up: the first steps, the first look
    size_t allocations = 0;
    for (int i = 0; i < 128; ++i) {
        MoveTo(1, {700.0f + float(i % 20), 400});
        AllocationCounter counter;
        Frames(1);
        allocations += counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(Footsteps().lastFootstepTime, 1) << "steps were played meanwhile";
}

}  // namespace
}  // namespace lk::test
