// The sight test: view cone, distance, line of sight and reach over the mesh; the exclusions of
// a player in a safe zone or a hiding place; and the head turning towards a seen player.
#include <cmath>

#include "game/enemy/locker_interaction.h"
#include "game/enemy/player_safe_zone.h"
#include "tests/game/enemy/enemy_level.h"

namespace lk::test {
namespace {

// A point `distance` away from the origin at `degrees` off +Z towards +X.
Vec3 Bearing(float degrees, float distance) {
    const float r = glm::radians(degrees);
    return {distance * std::sin(r), 0, distance * std::cos(r)};
}

struct SightCase {
    const char* name;
    Vec3 player;
    bool seen;
};

// Where the player stands relative to the enemy's origin, which stands on the mesh at the level's
// origin facing +Z, with the defaults: view distance 60, a 130° cone (65° either side), 90° up
// and down (45° either way), eyes 1.8 and the player's 1.65 up.
const SightCase kSightCases[] = {
    {"59 ahead: within the view distance", {0, 0, 59}, true},
    {"61 ahead: beyond it", {0, 0, 61}, false},
    {"64 degrees off, 10 away: inside the cone", Bearing(64, 10), true},
    {"66 degrees off: outside it", Bearing(66, 10), false},
    {"behind him", {0, 0, -4}, false},
    // Floating above the floor (the bare body has no gravity), near enough to project onto the
    // mesh: only the angle changes. atan(1.5 / 1.6) = 43.2°, atan(1.7 / 1.6) = 46.7°.
    {"43 degrees above", {0, 1.5f, 1.6f}, true},
    {"47 degrees above", {0, 1.7f, 1.6f}, false},
    // The eye line to (-5, 1.65, 25) crosses z 20 at x -4, inside the wall (x -8..-2), which is
    // on the obstacle mask; the way round it is open.
    {"behind a wall", {-5, 0, 25}, false},
    // The same through the screen at x 2..8, on a layer outside the mask.
    {"behind a screen he sees through", {5, 0, 25}, true},
    // On top of the ledge, a mesh island with no way up: in plain view but out of reach.
    {"on the ledge", {-8, 1, 8}, false},
    {"the same distance on the floor", {8, 0, 8}, true},
};

class Sight : public EnemyLevel {
protected:
    void SetUp() override {
        EnemyLevel::SetUp();
        LoadAndStart();
        HoldEnemy({0, 0, 0});
    }
};

TEST_F(Sight, ByViewConeDistanceLineOfSightAndReach) {
    for (const SightCase& c : kSightCases) {
        PlacePlayer(Enemy().Object().Position() + c.player);
        EXPECT_EQ(Enemy().CanSeePlayer(), c.seen) << c.name;
    }
}

struct HidingCase {
    const char* name;
    bool inSafeZone, inLocker, chasing;
    bool seen;
};

const HidingCase kHidingCases[] = {
    {"in the open", false, false, false, true},
    {"in a safe zone", true, false, false, false},
    {"in a safe zone during a chase", true, false, true, false},
    {"hidden in a locker", false, true, false, false},
    {"slipping into a locker during a chase", false, true, true, true},
};

TEST_F(Sight, SafeZonesAlwaysHideLockersOnlyBeforeAChase) {
    PlacePlayer({0, 0, 10});
    for (const HidingCase& c : kHidingCases) {
        PlayerSafeZone::isInSafeZone = c.inSafeZone;
        LockerInteraction::isPlayerInLocker = c.inLocker;
        Enemy().isChasing = c.chasing;
        EXPECT_EQ(Enemy().CanSeePlayer(), c.seen) << c.name;
    }
}

// The head's yaw about its own vertical, relative to the torso it sits on.
float HeadYaw(SceneObject& head) {
    const Vec3 forward = head.LocalRotation() * kForward;
    return glm::degrees(std::atan2(forward.x, forward.z));
}

TEST_F(Sight, HeadTurnsTowardsAChasedPlayerWithinItsLimitAndBackAfter) {
    SceneObject& head = *Enemy().head;
    world->GetTime().deltaTime = kFrame;  // the turn is a rate: called by hand, it needs a frame time
    auto turn = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            Enemy().TurnHeadTowardsPlayer();
    };
    Enemy().isChasing = true;
    // 30° off: within the 45° limit. The turn slows as it closes (a rate of 0.5 + 9.5·angle/180
    // per second), so 15 s leave under half a degree.
    PlacePlayer(Bearing(30, 10));
    turn(900);
    EXPECT_NEAR(HeadYaw(head), 30, 0.5f);
    // 60° off: held at the limit.
    PlacePlayer(Bearing(-60, 10));
    turn(900);
    EXPECT_NEAR(HeadYaw(head), -45, 0.5f);
    // The chase over: back to straight ahead, looking 16° down.
    Enemy().isChasing = false;
    turn(900);
    const Vec3 rest = EulerFromQuat(head.LocalRotation());
    EXPECT_NEAR(HeadYaw(head), 0, 0.5f);
    EXPECT_NEAR(rest.x, 16, 0.5f);
}

}  // namespace
}  // namespace lk::test
