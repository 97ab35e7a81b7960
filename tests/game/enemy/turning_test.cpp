// Turning of the body: he faces where he walks, about the vertical only.
#include "tests/game/enemy/enemy_level.h"

namespace lk::test {
namespace {

class Turning : public EnemyLevel {};

TEST_F(Turning, ClimbingTheStairsHeStaysUpright) {
    Load(2, "tests/content/enemy/stairs.yaml");
    // The ramp rises 20 degrees, so his agent's velocity climbs at about that angle. Upright,
    // his forward axis stays level (y 0) however the velocity climbs; facing it whole, it would
    // rise by sin 20 = 0.34.
    float steepestClimb = 0, mostPitched = 0;
    const bool arrived = StepUntil(
        [&] {
            const Vec3 velocity = Agent().Velocity();
            if (glm::length(velocity) > 0.5f)
                steepestClimb = std::max(steepestClimb, velocity.y / glm::length(velocity));
            const Vec3 forward = Enemy().Object().Rotation() * Vec3(0, 0, 1);
            mostPitched = std::max(mostPitched, std::abs(forward.y));
            return Enemy().Object().Position().z > 24;
        },
        60);
    ASSERT_TRUE(arrived) << "he never reached the landing";
    // The mesh's coarse height detail makes the agent climb less steeply than the ramp.
    EXPECT_GT(steepestClimb, 0.15f) << "the walk never climbed, so it proves nothing";
    EXPECT_LT(mostPitched, 0.01f);
}

}  // namespace
}  // namespace lk::test
