// A fire's light wavering about its own intensity.
#include "game/ambience/light_flicker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace lk::test {
namespace {

constexpr float kFrame = 1.0f / 60;

class Flicker : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!world.LoadSceneNow("tests/content/ambience/flicker.yaml", error))
            throw std::runtime_error(error);
        world.Step(kFrame);
    }
    Light& FireLight() { return *world.FindByName("Fire")->GetComponent<Light>(); }

    World world;
};

// Intensity 2 and amount 0.3: the flame stays within 2 × (1 ± 0.3) = 1.4..2.6. Its waves'
// amplitudes sum to 1, so over ten seconds (fifteen slow swells) it comes near both ends, and
// no two frames a sixtieth apart differ by more than a flame's tremble: the sum of the waves
// changes at most 2π × 1.5 × (0.5 + 0.3 × 2.37 + 0.2 × 5.11) ≈ 21 a second, the intensity
// 0.6 × 21 ≈ 12.6 a second: 0.21 a frame.
TEST_F(Flicker, WaversWithinItsBandAndSmoothly) {
    float low = 10, high = 0, previous = FireLight().intensity, steepest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        world.Step(kFrame);
        const float now = FireLight().intensity;
        low = std::min(low, now);
        high = std::max(high, now);
        steepest = std::max(steepest, std::abs(now - previous));
        previous = now;
    }
    EXPECT_GE(low, 1.4f - 1e-4f);
    EXPECT_LE(high, 2.6f + 1e-4f);
    EXPECT_LT(low, 1.75f);  // it does flicker: well into both halves of the band
    EXPECT_GT(high, 2.25f);
    EXPECT_LE(steepest, 0.22f);
    EXPECT_FLOAT_EQ(world.FindByName("Fire")->GetComponent<LightFlicker>()->baseIntensity, 2);
}

TEST_F(Flicker, APausedGameHoldsTheFlameStill) {
    world.Step(kFrame);
    world.GetTime().timeScale = 0;
    const float held = FireLight().intensity;
    for (int frame = 0; frame < 30; ++frame)
        world.Step(kFrame);
    EXPECT_FLOAT_EQ(FireLight().intensity, held);
}

}  // namespace
}  // namespace lk::test
