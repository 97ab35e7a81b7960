// The knockout road from the enemy's side: one blow per contact, the hand-over to the player's
// recovery, the advertisement gate after the first three with the game frozen, none after the
// fourth, the removal to a distant point and the return to patrol; and the chase's watch for its
// arrival at the nearest point, which must not outlive the chase.
#include "engine/ads.h"
#include "game/enemy/player_safe_zone.h"
#include "game/player/player_health.h"
#include "tests/game/enemy/enemy_level.h"

namespace lk::test {
namespace {

constexpr const char* kNoAd = "Interstitial ad not ready after waiting. Proceeding without ad.";
// The blow (0.1 + 1.15 s), the hand-over (1 s), no ad (2 s settling and 2 s of polls, in real
// time), the removal and 7 s before patrolling again: 15.25 s of frames.
constexpr float kKnockoutSeconds = 0.1f + 1.15f + 1 + 4 + 7;

class Knockout : public EnemyLevel {
protected:
    /// The level with a health on the bare player and an ad network that never fills.
    void LoadWithHealth() {
        Load();
        AdSdk& ads = world->GetService<AdSdk>();
        ads.StandIn()->Script().initialiseAfter = 0;
        ads.StandIn()->Script().interstitial.loadAfter = kNever;
        health_ = &Player().AddComponent<PlayerHealth>();
        health_->maxKnockouts = 10;  // the enemy's own limit is the one under test here
        Step();
        HoldEnemy({0, 0, 0});
    }
    PlayerHealth& Health() { return *health_; }
    /// The player 1.5 ahead of the attack centre: in reach and in plain view.
    void StandInReach() { PlacePlayer(Enemy().attackCenterPoint->Position() + Vec3(0, -1, 1.5f)); }
    void KeepInReach(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            StandInReach();
            Step();
        }
    }
    bool Frozen() const { return world->GetTime().timeScale == 0; }

private:
    PlayerHealth* health_ = nullptr;
};

TEST_F(Knockout, OneBlowPerContactHandedOverToThePlayersRecovery) {
    LoadWithHealth();
    Enemy().teleportPoints.clear();  // he stays where he struck
    KeepInReach(0.5f);
    EXPECT_TRUE(Enemy().isPerformingKnockout);
    EXPECT_FALSE(Enemy().canKnockoutPlayer);
    EXPECT_TRUE(EnemyAnimator().GetBool("isAttack"));
    EXPECT_FALSE(Agent().Enabled());
    EXPECT_TRUE(Enemy().attackCamera->ActiveSelf()) << "the close-up";
    KeepInReach(1.5f);  // 2 s: the close-up is over and the player is down
    EXPECT_FALSE(Enemy().attackCamera->ActiveSelf());
    EXPECT_TRUE(Health().isKnockedOut);
    // The player stays in reach through the whole sequence: still one blow.
    ASSERT_TRUE(StepUntil(
        [&] {
            StandInReach();
            return !Enemy().isPerformingKnockout;
        },
        kKnockoutSeconds));
    EXPECT_EQ(Enemy().totalKnockouts, 1);
    EXPECT_EQ(Health().currentKnockouts, 1);
    EXPECT_TRUE(Enemy().canKnockoutPlayer);
    EXPECT_FALSE(EnemyAnimator().GetBool("isAttack"));
    EXPECT_TRUE(Enemy().waiting) << "the pause before patrolling again";
}

TEST_F(Knockout, AFaintedPlayerIsNotKnockedOutAndBothCountsStayEqual) {
    LoadWithHealth();
    Health().TakeDamage(Health().maxHealth);
    ASSERT_TRUE(Health().isUnconscious);
    KeepInReach(2);
    EXPECT_FALSE(Enemy().isPerformingKnockout);
    EXPECT_EQ(Enemy().totalKnockouts, 0);
    EXPECT_EQ(Health().currentKnockouts, 1) << "the faint alone";
}

// After each of the first three the gate freezes the game for its 4 s of real time while the
// player's recovery stands still; the fourth ends the game and shows no advertisement.
TEST_F(Knockout, TheGateRunsAfterTheFirstThreeWithTheGameFrozenAndNotAfterTheFourth) {
    LoadWithHealth();
    // Hidden from him all along, so only the blows asked for here are dealt.
    const auto hidden = [&](auto&& done) {
        return [&, done] {
            PlayerSafeZone::isInSafeZone = true;
            return done();
        };
    };
    for (int knockout = 1; knockout <= 4; ++knockout) {
        SCOPED_TRACE(knockout);
        Enemy().StartKnockout();
        ASSERT_TRUE(Enemy().isPerformingKnockout);
        ASSERT_TRUE(StepUntil(hidden([&] { return Enemy().totalKnockouts == knockout; }), 3));
        Step(3);
        EXPECT_EQ(Frozen(), knockout < 4);
        if (knockout < 4) {
            const double gameTime = world->GetTime().time, realTime = world->GetTime().unscaledTime;
            ASSERT_TRUE(StepUntil(hidden([&] { return !Frozen(); }), 5));
            EXPECT_DOUBLE_EQ(world->GetTime().time, gameTime) << "nothing moved in game time";
            EXPECT_NEAR(world->GetTime().unscaledTime - realTime, 4, 0.1) << "2 s settling, 2 s of polls";
            EXPECT_TRUE(Health().isRecovering) << "the recovery waits for the game to go on";
        }
        ASSERT_TRUE(
            StepUntil(hidden([&] { return !Enemy().isPerformingKnockout && !Health().isRecovering; }), 16));
    }
    EXPECT_EQ(log->Count(kNoAd), 3u);
    EXPECT_EQ(log->Count("knockout 4 ends the game badly"), 1u);
    EXPECT_EQ(Health().currentKnockouts, 4);
}

// Without a respawn point the distance is the player's own, at the origin by then (the recovery
// moves the body to postStandUpPosition, left at zero): C (0, 0, 60) and F (0, 0, 46) lie 60 and
// 46 away, Near 3 and Nearer 1.8. Only points 10 or more away are drawn; with none, the farthest.
TEST_F(Knockout, TheEnemyIsSentToAPointFarFromThePlayer) {
    struct Case {
        std::vector<const char*> points;
        std::vector<const char*> allowed;
    };
    const Case cases[] = {
        {{"Points/Near", "Points/C", "Points/F"}, {"Points/C", "Points/F"}},
        {{"Points/Near"}, {"Points/Near"}},
        {{"Points/Near", "Points/Nearer"}, {"Points/Near"}},
    };
    for (const Case& c : cases) {
        for (int seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(seed);
            LoadWithHealth();
            world->GetRandom().Seed(uint64_t(seed));
            SceneObject& points = *world->FindByPath("Points");
            world->CreateObject("Near", &points).SetPosition({3, 0, 0});
            world->CreateObject("Nearer", &points).SetPosition({1, 0, 1.5f});
            Enemy().teleportPoints.clear();
            for (const char* path : c.points)
                Enemy().teleportPoints.push_back(world->FindByPath(path));
            StandInReach();
            Enemy().StartKnockout();
            ASSERT_TRUE(StepUntil([&] { return Enemy().totalKnockouts == 1 && !Frozen(); }, 8));
            Step(5);
            bool atAllowed = false;
            for (const char* path : c.allowed)
                atAllowed |= glm::distance(Enemy().Object().Position(), PointPosition(path)) < 0.2f;
            EXPECT_TRUE(atAllowed) << c.points.size() << " points; at "
                                   << Format("{0}", Enemy().Object().Position());
        }
    }
}

// The chase loses the player onto the ledge (off the enemy's part of the mesh) and walks to the
// nearest point, watching for its arrival there; the player comes back down before it arrives,
// into a safe zone, so the enemy runs on unseen to where the player stands. The watch ended with
// the complete path: arriving there starts no pause, until the player is forgotten after 10 s.
TEST_F(Knockout, TheNearestPointWatchEndsWhenACompletePathReturns) {
    LoadAndStart();
    HoldEnemy({0, 0, 0});
    PlacePlayer({0, 0, 12});
    Step();
    ASSERT_TRUE(Enemy().isChasing);
    PlacePlayer({-8, 1, 8});  // on the ledge's top: no complete path, so not seen
    Step(5);
    ASSERT_NE(Agent().Destination(), Player().Position());
    PlacePlayer({0, 0, 12});
    Step();
    PlayerSafeZone::isInSafeZone = true;
    // About 10 away at 2.7 a second: there well within 8 s, and not yet forgotten.
    Step(int(8 / kFrame));
    EXPECT_LT(glm::distance(Enemy().Object().Position(), Player().Position()), 1);
    EXPECT_TRUE(Enemy().isChasing);
    EXPECT_EQ(log->Count("StopBeforePatrol() called"), 0u);
}

}  // namespace
}  // namespace lk::test
