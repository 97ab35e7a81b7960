// The nail gun against the enemy: a chasing enemy on the gun's line is shot and slowed, at most
// once a second, and holds the gun's aim; a patrolling or hidden one is not shot.
#include <gtest/gtest.h>

#include "game/enemy/enemy_patrol.h"
#include "game/enemy/player_safe_zone.h"
#include "tests/game/items/items_world.h"

namespace lk::test {
namespace {

constexpr const char* kRange = "tests/content/items/range.yaml";

class NailgunAtEnemy : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override {
        PlayerSafeZone::isInSafeZone = false;
        Log::SetEcho(true);
    }
};

// Takes the nail gun into the hand; the enemy, 20 ahead facing the player, has seen him by then
// unless the player keeps to a safe zone.
void HoldNailgun(ItemsWorld& w) {
    w.PickUp({"Nailgun"});
    w.Tap(w.Centre("InventoryHUD/InventoryPanel/Slot1"));
}
EnemyPatrol& EnemyOf(ItemsWorld& w) {
    return *w.world.FindObjectOfType<EnemyPatrol>();
}

TEST_F(NailgunAtEnemy, AChasingEnemyOnTheLineIsSlowedAndTheBoardBehindHimIsNeverFiredAt) {
    ItemsWorld w(kRange);
    HoldNailgun(w);
    EnemyPatrol& enemy = EnemyOf(w);
    ItemInHand& hand = w.Hand();
    ASSERT_TRUE(enemy.isChasing) << "he should have seen the player in front of him";
    std::vector<float> shots;
    bool everSlowed = false;
    // He runs 20 units at 2.7 a second: 3 s keeps him on the line and out of reach.
    for (int frame = 0; frame < 150; ++frame) {
        const float before = hand.lastShootTime;
        w.Step();
        if (hand.lastShootTime != before)
            shots.push_back(hand.lastShootTime);
        everSlowed |= enemy.isSlowed;
        // The board behind him is under the centre all along, yet never fired at.
        ASSERT_FALSE(hand.isFiring) << frame;
        ASSERT_EQ(hand.nextFireTime, 0) << frame;
    }
    EXPECT_TRUE(everSlowed);
    // 3 s with a shot each second, the first at once: three or four, never two within a second.
    ASSERT_GE(shots.size(), 3u);
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_GE(shots[i] - shots[i - 1], hand.shootCooldown - 1e-4f);
}

TEST_F(NailgunAtEnemy, AnEnemyNotChasingOrBehindAnObstacleIsNotShotAndTheBoardIsFiredAt) {
    struct Case {
        const char* what;
        bool chasing;
        bool wallInLine;
    };
    for (const Case c : {Case{"patrolling", false, false}, Case{"behind the wall", true, true}}) {
        SCOPED_TRACE(c.what);
        PlayerSafeZone::isInSafeZone = !c.chasing;  // unseen, he keeps patrolling along the line
        ItemsWorld w(kRange);
        EnemyPatrol& enemy = EnemyOf(w);
        if (c.wallInLine)
            w.Place("Wall", {0, 1.5f, 10});  // between the player and the enemy
        HoldNailgun(w);
        ASSERT_EQ(enemy.isChasing, c.chasing);
        ItemInHand& hand = w.Hand();
        const float lastShot = hand.lastShootTime;
        w.Wait(1);
        EXPECT_EQ(hand.lastShootTime, lastShot);
        EXPECT_FALSE(enemy.isSlowed);
        EXPECT_TRUE(hand.isFiring || hand.nextFireTime > 0) << "the board behind him was not fired at";
    }
}

}  // namespace
}  // namespace lk::test
