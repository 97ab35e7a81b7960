// The simple patroller: its patrol with one pause at each point, the chase at double speed, and
// its return to patrolling 8 s after it loses sight of the player.
#include <gtest/gtest.h>

#include "engine/navigation.h"
#include "engine/physics.h"
#include "game/enemy/enemy_controller.h"

namespace lk::test {
namespace {

constexpr float kDt = 1.0f / 60;

class Patroller : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        world.GetRandom().Seed(3);
        world.GetService<Navigation>().SetCacheFolder("");
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow("tests/content/enemy/patroller.yaml", error)) << error;
        controller = world.FindObjectOfType<EnemyController>();
        ASSERT_NE(controller, nullptr);
        world.Step(kDt);
    }
    void TearDown() override { Log::SetEcho(true); }
    NavMeshAgent& Agent() { return *controller->agent; }
    void PlacePlayer(Vec3 at) {
        world.FindByPath("Player")->SetPosition(at);
        world.GetService<Physics>().SyncTransforms();
    }
    // Steps until `done` holds, at most `seconds`; false when it never held.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t <= seconds; t += kDt) {
            if (done())
                return true;
            world.Step(kDt);
        }
        return done();
    }
    float Now() const { return float(world.GetTime().time); }

    World world;
    EnemyController* controller = nullptr;
};

TEST_F(Patroller, WalksToAPointPausesThereFourSecondsOnceThenGoesOn) {
    EXPECT_EQ(controller->enemyState, EnemyController::IdleState);
    EXPECT_FLOAT_EQ(Agent().speed, 1);
    // The points lie about 9 from the start: 9 s at speed 1, with time to spare.
    ASSERT_TRUE(StepUntil([&] { return Agent().IsStopped(); }, 20));
    const float pausedAt = Now();
    // A pause started on every frame of the arrival would never end; one ends after 4 s.
    ASSERT_TRUE(StepUntil([&] { return !Agent().IsStopped(); }, 8));
    EXPECT_NEAR(Now() - pausedAt, 4, 2 * kDt);
    EXPECT_FALSE(controller->isChasingPlayer);
    EXPECT_FLOAT_EQ(Agent().speed, 1);
}

TEST_F(Patroller, ChasesASeenPlayerAtDoubleSpeedAndPatrolsAgainEightSecondsAfterLosingHim) {
    PlacePlayer({0, 0, 6});  // straight ahead
    world.Step(kDt);
    ASSERT_TRUE(controller->isChasingPlayer);
    EXPECT_EQ(controller->enemyState, EnemyController::AggressiveState);
    EXPECT_FLOAT_EQ(Agent().speed, 2);
    // The player slips behind him: he keeps following for 8 s...
    PlacePlayer({0, 0, -12});
    world.Step(kDt);
    const float lostAt = Now();
    ASSERT_TRUE(controller->isReturningToPatrol);
    ASSERT_TRUE(StepUntil([&] { return !controller->isChasingPlayer; }, 10));
    EXPECT_NEAR(Now() - lostAt, 8, 2 * kDt);
    // ...then walks to one of his points at speed 1.
    EXPECT_FLOAT_EQ(Agent().speed, 1);
    EXPECT_FALSE(controller->isReturningToPatrol);
    const Vec3 to = Agent().Destination();
    EXPECT_TRUE(glm::distance(to, Vec3(-4, 0, 8)) < 0.3f || glm::distance(to, Vec3(4, 0, 8)) < 0.3f);
}

TEST_F(Patroller, AChaseDuringAPauseIsNeverCutBackToPatrolSpeed) {
    ASSERT_TRUE(StepUntil([&] { return Agent().IsStopped(); }, 20));  // pausing at a point
    // The player walks into view in front of him, wherever he faces.
    const Vec3 at = controller->Object().Position() + controller->Object().Rotation() * Vec3(0, 0, 5);
    PlacePlayer(at);
    world.Step(kDt);
    ASSERT_TRUE(controller->isChasingPlayer);
    EXPECT_FALSE(Agent().IsStopped());
    // Past the end the pause would have had, the chase still runs at 2.
    for (int frame = 0; frame < int(5 / kDt); ++frame) {
        PlacePlayer(controller->Object().Position() + controller->Object().Rotation() * Vec3(0, 0, 3));
        world.Step(kDt);
        ASSERT_FLOAT_EQ(Agent().speed, 2) << frame;
    }
}

}  // namespace
}  // namespace lk::test
