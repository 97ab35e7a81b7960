// The safe zones: the flag follows the zones the body stands in, so overlapping zones keep the
// player safe until the last one is left, and a knockout's clearing forgets them all.
#include "tests/game/enemy/hiding_room.h"

namespace lk::test {
namespace {

// Zone A covers x 4..8, zone B x 7..11, both z -2..2. The body's capsule is 0.35 round, so it
// touches a zone once its middle is within 0.35 of the zone's side.
struct Visit {
    const char* where;
    float x;
    size_t zones;
};
const Visit kWalkThroughBothZones[] = {
    {"outside both", 2, 0},       {"in A", 5, 1},       {"where they overlap", 7.5f, 2},
    {"in B only, A left", 10, 1}, {"past both", 13, 0},
};

class SafeZones : public HidingRoom {};

TEST_F(SafeZones, OverlappingZonesKeepThePlayerSafeUntilTheLastIsLeft) {
    for (const Visit& v : kWalkThroughBothZones) {
        Stand(v.x, 0);
        Frames(3);  // the trigger callbacks come with the fixed steps
        EXPECT_EQ(Safety().safeZones.size(), v.zones) << v.where;
        EXPECT_EQ(PlayerSafeZone::isInSafeZone, v.zones > 0) << v.where;
    }
}

TEST_F(SafeZones, ClearingForgetsEveryZone) {
    Stand(7.5f, 0);
    Frames(3);
    ASSERT_TRUE(PlayerSafeZone::isInSafeZone);
    Safety().ClearSafeZones();
    EXPECT_TRUE(Safety().safeZones.empty());
    EXPECT_FALSE(PlayerSafeZone::isInSafeZone);
}

}  // namespace
}  // namespace lk::test
