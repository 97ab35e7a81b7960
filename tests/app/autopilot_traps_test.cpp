// Where the autopilot's planned way first walks into an armed trap's volume, and the points it
// stops at along the way: the geometry it plans with, on hand-made ways and boxes.
#include <gtest/gtest.h>

#include <vector>

#include "app/autopilot/traps.h"

namespace lk::autopilot::traps {
namespace {

constexpr float kTolerance = 1e-4f;

// A thin volume across a passage at depth z, 2 wide and standing on the floor y = 0, widened
// below as the autopilot widens each trap (the way's corners lie on the floor).
Bounds AcrossAt(float z) {
    return {Vec3(-1, -0.3f, z - 0.05f), Vec3(1, 1.2f, z + 0.05f)};
}

struct EntryCase {
    const char* name;
    std::vector<Vec3> way;
    std::vector<Bounds> volumes;
    bool enters;
    size_t volume;
    float enterAt, leaveAt;
};

TEST(AutopilotTraps, TheFirstVolumeAlongTheWayIsFoundWhereItIsEntered) {
    const std::vector<EntryCase> cases = {
        // Straight through the volume at z = 0 from z = -2: in at 2 - 0.05, out at 2 + 0.05.
        {"straight through", {Vec3(0, 0, -2), Vec3(0, 0, 2)}, {AcrossAt(0)}, true, 0, 1.95f, 2.05f},
        // Beside it (x = 2 is past its end at x = 1): never in.
        {"beside it", {Vec3(2, 0, -2), Vec3(2, 0, 2)}, {AcrossAt(0)}, false, 0, 0, 0},
        // A storey up (y = 3 is above its top at 1.2): never in.
        {"a storey up", {Vec3(0, 3, -2), Vec3(0, 3, 2)}, {AcrossAt(0)}, false, 0, 0, 0},
        // Two on the way, listed far one first: the near one (z = -1, index 1) is met at
        // 1 - 0.05 along it.
        {"the nearer of two",
         {Vec3(0, 0, -2), Vec3(0, 0, 2)},
         {AcrossAt(1), AcrossAt(-1)},
         true,
         1,
         0.95f,
         1.05f},
        // Round a corner: 2 along the first leg, then the volume across x = 2 on the second,
        // in at 2 + 1.95, out at 2 + 2.05.
        {"round a corner",
         {Vec3(0, 0, -2), Vec3(0, 0, 0), Vec3(3, 0, 0)},
         {Bounds{Vec3(1.95f, -0.3f, -1), Vec3(2.05f, 1.2f, 1)}},
         true,
         0,
         3.95f,
         4.05f},
    };
    for (const EntryCase& c : cases) {
        Entry entry;
        ASSERT_EQ(FirstEntry(c.way, c.volumes, entry), c.enters) << c.name;
        if (!c.enters)
            continue;
        EXPECT_EQ(entry.volume, c.volume) << c.name;
        EXPECT_NEAR(entry.enterAt, c.enterAt, kTolerance) << c.name;
        EXPECT_NEAR(entry.leaveAt, c.leaveAt, kTolerance) << c.name;
    }
}

TEST(AutopilotTraps, PointsAlongTheWayFollowItsLegsAndStopAtItsEnds) {
    // Legs of 2 (north) and 3 (east): 3 along is 1 into the second leg.
    const std::vector<Vec3> way = {Vec3(0), Vec3(0, 0, 2), Vec3(3, 0, 2)};
    const struct {
        float distance;
        Vec3 point;
    } cases[] = {{1, Vec3(0, 0, 1)}, {3, Vec3(1, 0, 2)}, {-1, Vec3(0)}, {10, Vec3(3, 0, 2)}};
    for (const auto& c : cases) {
        const Vec3 p = PointAlong(way, c.distance);
        EXPECT_NEAR(glm::distance(p, c.point), 0, kTolerance) << c.distance;
    }
}

}  // namespace
}  // namespace lk::autopilot::traps
