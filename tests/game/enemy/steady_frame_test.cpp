// The enemy's frame step allocates nothing once it runs steadily, also while it chases a player in
// view (a line cast and two path queries every frame).
#include "tests/game/enemy/enemy_level.h"
#include "tests/support/allocation_counter.h"

namespace lk::test {
namespace {

class SteadyFrame : public EnemyLevel {};

TEST_F(SteadyFrame, TheChasingFrameStepAllocatesNothing) {
    LoadAndStart();
    HoldEnemy({0, 0, 0});
    PlacePlayer({2, 0, 30});
    Step(30);  // seen in the first frame; the chase under way
    ASSERT_TRUE(Enemy().isChasing);
    // The clock stands still, so the throttled log writes nothing new and each step is the same.
    AllocationCounter counter;
    for (int i = 0; i < 100; ++i)
        Enemy().Update();
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_TRUE(Enemy().isChasing);
}

}  // namespace
}  // namespace lk::test
