// The fog taking the colour of the zone the camera is in, and fading back outside.
#include "game/ambience/fog_zones.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lk::test {
namespace {

constexpr float kFrame = 1.0f / 30;

class FogByZone : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!world.LoadSceneNow("tests/content/ambience/fog_zones.yaml", error))
            throw std::runtime_error(error);
        world.Step(kFrame);
    }
    void Run(float seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i)
            world.Step(kFrame);
    }
    void PutEyeAt(Vec3 p) { world.FindByName("Eye")->SetPosition(p); }
    Color Fog() { return RenderSettings::Find(world)->fogColor; }
    FogZones& Zones() { return *world.FindByName("Zones")->GetComponent<FogZones>(); }

    World world;
};

// Which zone holds a point: inside either, on a face (a face counts), in the overlap (the first
// listed wins), above both and far away.
TEST_F(FogByZone, TheFirstZoneHoldingThePointIsTheOne) {
    struct Case {
        Vec3 point;
        int zone;
    };
    const Case cases[] = {
        {{2, -1, 2}, 0},    {{7, -1, 2}, 1},    {{0, 0, 5}, 0},
        {{4.5f, -1, 2}, 0}, {{2, 0.5f, 2}, -1}, {{20, 0, 20}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Zones().ZoneAt(c.point), c.zone) << c.point.x << ", " << c.point.y << ", " << c.point.z;
}

// Three seconds at fadeSpeed 1.5 leave e^-4.5 ≈ 1.1 % of the difference: within 0.01 of the
// cellar's green (the widest gap is 0.2). After half a second only 1 - e^-0.75 ≈ 53 % of it
// has gone, so the fog is still on its way, not switched.
TEST_F(FogByZone, FadesToTheZonesColourAndBackOutside) {
    EXPECT_NEAR(Fog().g, 0.1f, 1e-4f);
    PutEyeAt({2, -1, 2});
    Run(0.5f);
    EXPECT_NEAR(Fog().g, 0.1f + 0.2f * 0.53f, 0.02f);
    Run(2.5f);
    EXPECT_EQ(Zones().currentZone, 0);
    EXPECT_NEAR(Fog().r, 0.1f, 0.01f);
    EXPECT_NEAR(Fog().g, 0.3f, 0.01f);
    EXPECT_NEAR(Fog().b, 0.2f, 0.01f);
    PutEyeAt({20, 0, 20});
    Run(3);
    EXPECT_EQ(Zones().currentZone, -1);
    EXPECT_NEAR(Fog().g, 0.1f, 0.01f);
    EXPECT_NEAR(Fog().b, 0.1f, 0.01f);
}

TEST_F(FogByZone, APausedGameHoldsTheFog) {
    PutEyeAt({7, -1, 2});
    Run(0.5f);
    world.GetTime().timeScale = 0;
    const Color held = Fog();
    Run(2);
    EXPECT_FLOAT_EQ(Fog().r, held.r);
    EXPECT_FLOAT_EQ(Fog().g, held.g);
}

}  // namespace
}  // namespace lk::test
