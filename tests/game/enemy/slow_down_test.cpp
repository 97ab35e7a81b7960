// A nail hit slows the enemy for 1.5 s; a second hit meanwhile neither slows it more nor lasts
// longer; then its speed comes back.
#include "game/enemy/player_safe_zone.h"
#include "tests/game/enemy/enemy_level.h"

namespace lk::test {
namespace {

struct SlowCase {
    const char* name;
    bool chasing;
    float speed;          // before the hit: patrolSpeed 1 or Classic's attackSpeed 2.7
    float slowAnimation;  // the rule while slowed: that speed times 0.4
    float restoredAnimation;
};

// Patrolling, the restored animation speed is the rule's, patrolSpeed; chasing, it is set to 2.3
// (until the next frame step applies the rule again).
const SlowCase kSlowCases[] = {
    {"patrolling", false, 1.0f, 0.4f, 1.0f},
    {"chasing", true, 2.7f, 1.08f, 2.3f},
};

class SlowDown : public EnemyLevel {};

TEST_F(SlowDown, ForOneAndAHalfSecondsThenRestored) {
    constexpr float dt = 0.01f;  // fine frames, so the restore is timed to within 10 ms
    for (const SlowCase& c : kSlowCases) {
        SCOPED_TRACE(c.name);
        LoadAndStart();
        if (c.chasing) {
            PlacePlayer({0, 0, 30});  // in plain view ahead
        } else {
            PlayerSafeZone::isInSafeZone = true;  // unseen
            PlacePlayer({0, 0, -4});
        }
        Step(50, dt);
        ASSERT_EQ(Enemy().isChasing, c.chasing);
        ASSERT_FLOAT_EQ(Agent().speed, c.speed);

        const float hit = Time();
        Enemy().SlowDown();
        EXPECT_TRUE(Enemy().isSlowed);
        EXPECT_FLOAT_EQ(Agent().speed, 0.4f * c.speed);
        Step(100, dt);  // 1 s on: the patrol and chase steps leave the speed alone
        EXPECT_FLOAT_EQ(Agent().speed, 0.4f * c.speed);
        EXPECT_FLOAT_EQ(EnemyAnimator().speed, c.slowAnimation);
        Enemy().SlowDown();  // a second nail
        EXPECT_FLOAT_EQ(Agent().speed, 0.4f * c.speed) << "no slower";

        ASSERT_TRUE(StepUntil([&] { return !Enemy().isSlowed; }, 2, dt));
        EXPECT_NEAR(Time() - hit, 1.5f, dt + 1e-3f) << "1.5 s after the first hit, not the second";
        EXPECT_FLOAT_EQ(Agent().speed, c.speed);
        EXPECT_FLOAT_EQ(EnemyAnimator().speed, c.restoredAnimation);
        PlayerSafeZone::isInSafeZone = false;
    }
}

}  // namespace
}  // namespace lk::test
