// The scripted run of tests/content/enemy/doorway.yaml: a player standing in a doorway is seen by
// the enemy patrolling the room beyond, as its log and the scene dump show.
#include "tests/game/enemy/enemy_level.h"

namespace lk::test {
namespace {

class Doorway : public EnemyLevel {};

TEST_F(Doorway, TheEnemyPatrollingTheRoomSeesThePlayerInTheDoorway) {
    Load(2, "tests/content/enemy/doorway.yaml");
    // The enemy starts by the north wall facing away. Its patrol turns it towards the door within
    // a walk or two and a wait of 8 s: well inside 40 s.
    ASSERT_TRUE(StepUntil([&] { return Enemy().isChasing; }, 40, 0.05f));
    EXPECT_TRUE(log->Contains("PlayDetectionSound() called", LogLevel::Info));
    EXPECT_TRUE(log->Contains("StartChase() called", LogLevel::Info));
    const std::string dump = DumpSceneJson(*world);
    EXPECT_NE(dump.find(R"("isChasing":true)"), std::string::npos);
}

}  // namespace
}  // namespace lk::test
