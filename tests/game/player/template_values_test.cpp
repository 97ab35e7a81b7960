// The player template keeps the design's values for the feel of the body: only what the design
// leaves to the scene (speeds, sensitivity, sounds, panels) is tuned there.
#include "tests/game/player/player_world.h"

namespace lk::test {
namespace {

class PlayerTemplate : public PlayerWorld {};

TEST_F(PlayerTemplate, KeepsTheDesignsCameraAndStepValues) {
    ASSERT_TRUE(loaded);
    const PlayerMovement& m = Movement();
    EXPECT_FLOAT_EQ(m.bobbingAmount, 0.05f);
    EXPECT_FLOAT_EQ(m.bobbingSpeed, 10);
    EXPECT_FLOAT_EQ(m.tiltAngle, 5);
    EXPECT_FLOAT_EQ(m.normalFOV, 60);
    EXPECT_FLOAT_EQ(m.runningFOV, 70);
    EXPECT_FLOAT_EQ(m.fovTransitionSpeed, 5);
    EXPECT_FLOAT_EQ(m.swayAmplitude, 0.05f);
    EXPECT_FLOAT_EQ(m.swayFrequency, 2);
    EXPECT_FLOAT_EQ(m.cameraLerpSpeed, 5);
    EXPECT_FLOAT_EQ(m.maxRunTime, 2);
    EXPECT_FLOAT_EQ(m.heightChangeSpeed, 5);
    EXPECT_FLOAT_EQ(m.standUpSpeedMultiplier, 3);
    EXPECT_FLOAT_EQ(m.gravity, -9.81f);
    const FootstepSound& f = Footsteps();
    EXPECT_FLOAT_EQ(f.walkCooldown, 0.5f);
    EXPECT_FLOAT_EQ(f.runCooldown, 0.3f);
    EXPECT_FLOAT_EQ(f.squatCooldown, 2);
    EXPECT_FLOAT_EQ(f.minSpeed, 0.01f);
    EXPECT_FLOAT_EQ(f.maxSpeed, 2.6f);
}

}  // namespace
}  // namespace lk::test
