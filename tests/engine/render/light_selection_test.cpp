#include "engine/render/light_selection.h"

#include <gtest/gtest.h>

namespace lk::render {
namespace {

LightItem Point(Vec3 p, float range, float intensity = 1) {
    LightItem l;
    l.position = p;
    l.range = range;
    l.color = Vec3(intensity);
    return l;
}

TEST(LightSelection, SkipsLightsOutOfRangeAndRanksTheRest) {
    std::vector<LightItem> lights = {Point({10, 0, 0}, 5),  // 10 m away, reaches 5: out
                                     Point({2, 0, 0}, 5),   // 1.5 m from the sphere's surface
                                     Point({0, 1, 0}, 5)};  // 0.5 m: strongest
    LightSet set = SelectLights(lights, Vec3(0), 0.5f);
    ASSERT_EQ(set.count, 2);
    EXPECT_EQ(set.index[0], 2);
    EXPECT_EQ(set.index[1], 1);
}

TEST(LightSelection, KeepsTheEightStrongest) {
    std::vector<LightItem> lights;
    for (int i = 0; i < 12; ++i)
        lights.push_back(Point({0, 0, 0.1f}, 10, float(i + 1)));
    LightSet set = SelectLights(lights, Vec3(0), 1);
    ASSERT_EQ(set.count, shaders::kMaxLightsPerDraw);
    for (int k = 0; k < set.count; ++k)
        EXPECT_EQ(set.index[size_t(k)], 11 - k);
}

TEST(LightSelection, SpotOnlyReachesInsideItsCone) {
    LightItem spot = Point({0, 3, 0}, 10);
    spot.kind = LightKind::Spot;
    spot.direction = {0, -1, 0};
    spot.spotAngle = 40;  // 20° each side of straight down
    std::vector<LightItem> lights = {spot};
    EXPECT_EQ(SelectLights(lights, {0, 0, 0}, 0.2f).count, 1);
    // 3 m to the side at 3 m below is 45° off the axis: outside, even with the sphere's size.
    EXPECT_EQ(SelectLights(lights, {3, 0, 0}, 0.2f).count, 0);
}

}  // namespace
}  // namespace lk::render
