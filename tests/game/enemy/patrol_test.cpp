// Patrolling: the choice of points, the walk, the wait and look-around at each, and the narrowed
// patrol of Hard mode once the escape door's indicators are lit.
#include <cfloat>
#include <set>

#include "game/enemy/player_safe_zone.h"
#include "game/puzzles/door_interaction_escape.h"
#include "tests/game/enemy/enemy_level.h"

namespace lk::test {
namespace {

const char* const kPoints[] = {"Points/A", "Points/B", "Points/C", "Points/D", "Points/E", "Points/F"};

class Patrol : public EnemyLevel {
protected:
    // The player keeps to a safe zone, unseen, so these tests watch the patrol alone.
    void SetUp() override {
        EnemyLevel::SetUp();
        PlayerSafeZone::isInSafeZone = true;
    }
    // The patrol point the agent is walking to, by its index in the level.
    int WalkingTo() {
        for (int i = 0; i < 6; ++i)
            if (glm::distance(Agent().Destination(), PointPosition(kPoints[i])) < 0.2f)
                return i;
        return -1;
    }
    float DistanceTo(int point) {
        const Vec3 a = Enemy().Object().Position(), b = PointPosition(kPoints[point]);
        return glm::length(Vec2(a.x - b.x, a.z - b.z));
    }
};

TEST_F(Patrol, FirstPointIsDrawnFromAllPoints) {
    // A uniform draw from six points: 40 draws miss a given point with odds (5/6)^40, about 1 in
    // 1500, so every point turns up (the seeds fix the draws, so this never flickers).
    std::set<int> first;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        this->seed = seed;
        LoadAndStart();
        EXPECT_EQ(WalkingTo(), Enemy().currentPointIndex) << seed;
        first.insert(Enemy().currentPointIndex);
    }
    EXPECT_EQ(first.size(), 6u);
}

TEST_F(Patrol, WalksToAPointWaitsLookingAroundThenGoesOnToAnother) {
    Load();
    HoldEnemy({0, 0, 50});  // start among the points, so the walks are short
    Step();
    const float dt = 0.05f;
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        const int target = Enemy().currentPointIndex;
        ASSERT_EQ(WalkingTo(), target);
        // The walk flag follows the agent once it is under way.
        EXPECT_TRUE(StepUntil([&] { return EnemyAnimator().GetBool("isWalking"); }, 1, dt));
        EXPECT_FLOAT_EQ(Agent().speed, Enemy().patrolSpeed);
        // The farthest two points lie 18 apart: 18 s at speed 1, with time to spare.
        ASSERT_TRUE(StepUntil([&] { return Enemy().waiting; }, 30, dt));
        // Arrived: within reachDistance, stopped, looking around.
        EXPECT_LE(DistanceTo(target), Enemy().reachDistance + 0.05f);
        EXPECT_TRUE(Agent().IsStopped());
        EXPECT_FLOAT_EQ(Agent().speed, 0);
        EXPECT_TRUE(EnemyAnimator().GetBool("isInspecting"));
        EXPECT_FALSE(EnemyAnimator().GetBool("isWalking"));
        const Vec3 stoodAt = Enemy().Object().Position();
        const float arrived = Time();
        Step(40, dt);  // 2 s into the wait: the look-around has faded in
        EXPECT_TRUE(EnemyAnimator().GetCurrentStateInfo(0).IsName("LookAround"));
        ASSERT_TRUE(StepUntil([&] { return !Enemy().waiting; }, 10, dt));
        // waitTime (8 s) of game time, to within a frame either side.
        EXPECT_NEAR(Time() - arrived, Enemy().waitTime, dt + 1e-3f);
        // Braking from the walk (1 a second at 20 a second squared) takes a few hundredths; walking
        // on would take him metres.
        EXPECT_LT(glm::distance(Enemy().Object().Position(), stoodAt), 0.1f) << "moved while waiting";
        EXPECT_NE(Enemy().currentPointIndex, target) << "the next point differs from the last";
        EXPECT_FALSE(Enemy().isPatrolling) << "cleared as the wait ends";
    }
}

TEST_F(Patrol, WithOnePointTheNextPointIsThatPointAgain) {
    Load();
    Enemy().patrolPoints.resize(1);  // before creation, which copies them into the points in use
    HoldEnemy({-6, 0, 49});
    Step();
    ASSERT_EQ(Enemy().currentPointIndex, 0);
    ASSERT_TRUE(StepUntil([&] { return Enemy().waiting; }, 5, 0.05f));
    ASSERT_TRUE(StepUntil([&] { return !Enemy().waiting; }, 10, 0.05f));
    EXPECT_EQ(Enemy().currentPointIndex, 0);
    EXPECT_EQ(WalkingTo(), 0);
}

TEST_F(Patrol, EmptyPatrolLeavesTheEnemyStanding) {
    Load();
    Enemy().patrolPoints.clear();
    Step(30);
    const Vec3 at = Enemy().Object().Position();
    EXPECT_LT(glm::length(Vec2(at.x, at.z)), 0.01f);
}

struct IndicatorCase {
    const char* name;
    int mode;
    bool lit;
    size_t pointsInUse;
    bool narrowed;
    float trapMin, trapMax;  // of the interval drawn when the event is raised
};

// Only Hard with every indicator lit narrows the patrol to points 0..2 and stops the traps; in
// any other case the event only draws the next trap time from the mode's interval.
const IndicatorCase kIndicatorCases[] = {
    {"Hard, lit", 4, true, 3, true, 0, 0},
    {"Hard, not lit", 4, false, 6, false, 5, 15},
    {"Classic, lit", 2, true, 6, false, 30, 60},
};

TEST_F(Patrol, AllIndicatorsLitNarrowTheHardPatrolOnly) {
    for (const IndicatorCase& c : kIndicatorCases) {
        SCOPED_TRACE(c.name);
        LoadAndStart(c.mode);
        Enemy().currentPointIndex = 5;  // on its way to the sixth point
        Enemy().GoToNextPatrolPoint();
        Step(60);
        SetIndicators(c.lit);
        DoorInteractionEscape::OnAllIndicatorsActivated.Raise();
        EXPECT_EQ(Enemy().currentPatrolPoints.size(), c.pointsInUse);
        EXPECT_EQ(Enemy().isHardModeWithAllIndicators, c.narrowed);
        if (c.narrowed) {
            EXPECT_EQ(Enemy().currentPointIndex, 0);
            EXPECT_EQ(WalkingTo(), 0) << "turns to the first point at once";
            EXPECT_EQ(Enemy().nextTrapSetupTime, FLT_MAX) << "no trap is ever due again";
            EXPECT_EQ(Enemy().trapSetupMinTime, FLT_MAX);
        } else {
            EXPECT_EQ(WalkingTo(), 5);
            EXPECT_GE(Enemy().nextTrapSetupTime, Time() + c.trapMin);
            EXPECT_LE(Enemy().nextTrapSetupTime, Time() + c.trapMax);
        }
    }
}

TEST_F(Patrol, NarrowedPatrolVisitsOnlyTheFirstThreePoints) {
    LoadAndStart(4);
    SetIndicators(true);
    DoorInteractionEscape::OnAllIndicatorsActivated.Raise();
    Enemy().waitTime = 0.5f;  // many visits in little time
    std::set<int> visited;
    for (int visit = 0; visit < 8; ++visit) {
        ASSERT_TRUE(StepUntil([&] { return Enemy().waiting; }, 60, 0.05f));
        visited.insert(Enemy().currentPointIndex);
        ASSERT_TRUE(StepUntil([&] { return !Enemy().waiting; }, 2, 0.05f));
    }
    EXPECT_LE(*visited.rbegin(), 2);
    EXPECT_GE(visited.size(), 2u);
}

}  // namespace
}  // namespace lk::test
