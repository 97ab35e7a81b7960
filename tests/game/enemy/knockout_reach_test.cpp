// The frame step's knockout test: reach from the attack centre, a clear ray to the player, and
// the exclusions of a safe zone and of a climb (unless both stand on a ladder); and the close
// chase, which needs no sight of the player but does need him on the enemy's floor.
#include "game/enemy/player_safe_zone.h"
#include "game/player/ladder_interaction.h"
#include "tests/game/enemy/enemy_level.h"

namespace lk::test {
namespace {

struct ReachCase {
    const char* name;
    Vec3 enemyAt;     // on the mesh there, facing +Z: the attack centre is 1 up and 0.5 ahead
    Vec3 fromCentre;  // where the player stands relative to the attack centre
    bool climbing, inSafeZone;
    bool knockout;
};

// Reach: 2.2 horizontally and 2 vertically. The wall runs along z 19.8..20.2 for x -8..-2: the
// player at z 20.6, 0.35 wide, stands clear behind it. The ladder's foot is a box over x 8..11,
// z 41.5..42.5, 0.8 high, so a ray straight down from either body's point ends on it.
const ReachCase kReachCases[] = {
    {"2.1 away, 1.9 higher", {0, 0, 0}, {0, 1.9f, 2.1f}, false, false, true},
    {"2.1 away, 2.1 higher", {0, 0, 0}, {0, 2.1f, 2.1f}, false, false, false},
    {"2.3 away, level", {0, 0, 0}, {0, 0, 2.3f}, false, false, false},
    {"2.1 away behind the wall", {-5, 0, 18}, {0, -1, 2.1f}, false, false, false},
    {"2.1 away in a safe zone", {0, 0, 0}, {0, -1, 2.1f}, false, true, false},
    {"2.1 away on a ladder", {0, 0, 0}, {0, -1, 2.1f}, true, false, false},
    {"both over the ladder's foot", {9.5f, 0, 41.1f}, {0, 0, 0.4f}, true, false, true},
};

class KnockoutReach : public EnemyLevel {};

TEST_F(KnockoutReach, ReachVisibilitySafeZoneAndLadder) {
    for (const ReachCase& c : kReachCases) {
        SCOPED_TRACE(c.name);
        LoadAndStart();  // a fresh log for each case: the knockout's line is throttled
        HoldEnemy(c.enemyAt);
        const Vec3 centre = Enemy().attackCenterPoint->Position();
        PlacePlayer(centre + c.fromCentre);
        LadderInteraction::isClimbing = c.climbing;
        PlayerSafeZone::isInSafeZone = c.inSafeZone;
        Step();
        EXPECT_EQ(log->Count("PerformKnockout() called"), c.knockout ? 1u : 0u);
    }
}

// A chased player who climbs straight above him, a floor up, is out of sight: the chase must run
// down its forget timer, not keep him standing under the ceiling for ever. The player is held
// up there each frame (the test level has no upper floor) and his blow held back.
TEST_F(KnockoutReach, AChasedPlayerAFloorAboveHimIsForgotten) {
    LoadAndStart();
    HoldEnemy({0, 0, 0});
    PlacePlayer({0, 0, 12});
    Step();
    ASSERT_TRUE(Enemy().isChasing);
    Enemy().canKnockoutPlayer = false;
    const bool forgotten = StepUntil(
        [&] {
            PlacePlayer(Enemy().attackCenterPoint->Position() + Vec3(0, 3, -1));
            return log->Count("StopBeforePatrol() called") > 0;
        },
        Enemy().timeToForgetPlayer + 2);
    EXPECT_TRUE(forgotten);
}

}  // namespace
}  // namespace lk::test
