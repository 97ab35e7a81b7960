// The enemy's template placed in the game scene: every reference it makes into the scene finds
// its target, and every patrol and teleport point lies on the navigation mesh within reach.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/navigation.h"
#include "game/enemy/enemy_patrol.h"

namespace lk::test {
namespace {

TEST(EnemyInTheHouse, EveryReferenceFindsItsTargetAndEveryPointIsReachable) {
    Log::SetEcho(false);
    World world;
    world.GetService<Navigation>().SetCacheFolder("");
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("Scenes/Bazovaya", error)) << error;
    Log::Capture log;
    auto templ = world.Assets().Load<Template>("templates/enemy.yaml", error);
    ASSERT_NE(templ, nullptr) << error;
    // Upstairs in the bedroom, away from the player's spawn in the hall.
    SceneObject* enemyObject = world.Instantiate(*templ, nullptr, {4.4f, 3, 2.5f}, Quat(1, 0, 0, 0));
    ASSERT_NE(enemyObject, nullptr);
    EXPECT_FALSE(log.Contains("nothing found", LogLevel::Warning));
    EnemyPatrol& enemy = *enemyObject->GetComponent<EnemyPatrol>();
    EXPECT_EQ(enemy.player.Get(), world.FindWithTag("Player"));
    EXPECT_TRUE(enemy.joystick);
    ASSERT_GE(enemy.patrolPoints.size(), 7u) << "points 3 and 6 are the alarm points";
    // An alarm must bring him to the puzzle that raised it: the panel's point in its kitchen, the
    // safe's in its study (each room is under 5 across, on the puzzle's floor).
    for (const auto& [index, puzzle] : {std::pair{3, "SwitchPanel"}, std::pair{6, "CodeSafe"}}) {
        const SceneObject* at = world.FindByName(puzzle);
        ASSERT_TRUE(at && enemy.patrolPoints[size_t(index)]) << puzzle;
        const Vec3 offset = enemy.patrolPoints[size_t(index)]->Position() - at->Position();
        EXPECT_LT(glm::length(Vec2(offset.x, offset.z)), 5.0f) << puzzle;
        EXPECT_LT(std::abs(offset.y), 1.5f) << puzzle;
    }
    world.Step(1.0f / 60);
    ASSERT_TRUE(enemy.agent->IsOnNavMesh());
    NavMeshPath path;
    auto reachable = [&](const Ref<SceneObject>& point) {
        return point && enemy.agent->CalculatePath(point->Position(), path) &&
               path.status == NavMeshPathStatus::PathComplete;
    };
    for (const Ref<SceneObject>& point : enemy.patrolPoints)
        EXPECT_TRUE(reachable(point)) << (point ? point->Path() : "an empty patrol point");
    for (const Ref<SceneObject>& point : enemy.teleportPoints)
        EXPECT_TRUE(reachable(point)) << (point ? point->Path() : "an empty teleport point");
    EXPECT_GE(enemy.traps.size(), 6u);
    for (const Ref<SceneObject>& trap : enemy.traps) {
        EXPECT_TRUE(reachable(trap)) << (trap ? trap->Path() : "an empty trap");
        EXPECT_TRUE(trap && !trap->ActiveSelf()) << "every trap starts unset";
    }
    Log::SetEcho(true);
}

}  // namespace
}  // namespace lk::test
