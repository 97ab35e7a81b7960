// The enemy's speeds and trap timing follow the stored game mode when it is created.
#include "tests/game/enemy/enemy_level.h"

namespace lk::test {
namespace {

struct ModeCase {
    const char* name;
    std::optional<int> stored;  // nothing stored: the default, Classic
    float patrolSpeed, attackSpeed, trapMin, trapMax;
};

// The mode table: Easy, Classic, High and Hard have rows of their own; Practice, the unset key
// (Classic by default) and anything out of range behave as Classic.
constexpr float kClassic[] = {1.0f, 2.7f, 30, 60};
const ModeCase kModes[] = {
    {"Easy", 1, 1.0f, 2.0f, 45, 90},
    {"Classic", 2, kClassic[0], kClassic[1], kClassic[2], kClassic[3]},
    {"High", 3, 1.7f, 3.9f, 15, 30},
    {"Hard", 4, 2.0f, 4.5f, 5, 15},
    {"Practice", 0, kClassic[0], kClassic[1], kClassic[2], kClassic[3]},
    {"seven", 7, kClassic[0], kClassic[1], kClassic[2], kClassic[3]},
    {"minus one", -1, kClassic[0], kClassic[1], kClassic[2], kClassic[3]},
    {"unset", std::nullopt, kClassic[0], kClassic[1], kClassic[2], kClassic[3]},
};

class ModeTuning : public EnemyLevel {};

TEST_F(ModeTuning, SpeedsAndTrapIntervalFollowTheStoredMode) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.name);
        LoadAndStart(c.stored);
        const float created = Time();  // the enemy is created in the first frame
        EXPECT_FLOAT_EQ(Enemy().patrolSpeed, c.patrolSpeed);
        EXPECT_FLOAT_EQ(Enemy().attackSpeed, c.attackSpeed);
        EXPECT_FLOAT_EQ(Enemy().trapSetupMinTime, c.trapMin);
        EXPECT_FLOAT_EQ(Enemy().trapSetupMaxTime, c.trapMax);
        EXPECT_FLOAT_EQ(Agent().speed, c.patrolSpeed) << "the agent walks at the patrol speed";
        // The first trap falls due somewhere in the mode's interval after creation.
        EXPECT_GE(Enemy().nextTrapSetupTime, created + c.trapMin);
        EXPECT_LE(Enemy().nextTrapSetupTime, created + c.trapMax);
        // The agent's handling is the same in every mode.
        EXPECT_FLOAT_EQ(Agent().angularSpeed, 360);
        EXPECT_FLOAT_EQ(Agent().acceleration, 20);
        EXPECT_FLOAT_EQ(Agent().radius, Enemy().avoidanceRadius);
        EXPECT_FLOAT_EQ(Agent().stoppingDistance, Enemy().stoppingDistance);
    }
}

}  // namespace
}  // namespace lk::test
