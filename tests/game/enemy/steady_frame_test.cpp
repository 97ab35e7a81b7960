// The enemy's frame step allocates nothing once it runs steadily, also while it chases a player in
// view (a line cast and two path queries every frame), and neither do the frames of a knockout.
#include <functional>

#include "game/flow/intro_controller.h"
#include "game/player/player_health.h"
#include "tests/game/enemy/enemy_level.h"
#include "tests/support/allocation_counter.h"

namespace lk::test {
namespace {

class SteadyFrame : public EnemyLevel {};

TEST_F(SteadyFrame, TheChasingFrameStepAllocatesNothing) {
    LoadAndStart();
    HoldEnemy({0, 0, 0});
    PlacePlayer({2, 0, 30});
    Step(30);  // seen in the first frame; the chase under way
    ASSERT_TRUE(Enemy().isChasing);
    // The clock stands still, so the throttled log writes nothing new and each step is the same.
    AllocationCounter counter;
    for (int i = 0; i < 100; ++i)
        Enemy().Update();
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_TRUE(Enemy().isChasing);
}

}  // namespace
}  // namespace lk::test

namespace lk::test {
namespace {

// The game scene with the enemy in reach of the idle player in the hall: the frames of the blow
// (the enemy holding the attack pose, the close-up on) and those of the blackout allocate nothing.
TEST(KnockoutSteadyFrame, TheBlowAndTheBlackoutInTheGameSceneAllocateNothing) {
    Log::SetEcho(false);
    World world;
    world.GetService<Navigation>().SetCacheFolder("");
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("Scenes/Bazovaya", error)) << error;
    world.Step(kFrame);
    // The intro (its typed epigraph, its tutorial) holds him until the player can move; this test
    // does without it.
    if (IntroController* intro = world.FindObjectOfType<IntroController>())
        world.Destroy(intro->Object());
    EnemyPatrol& enemy = *world.FindObjectOfType<EnemyPatrol>(true);
    enemy.SetEnabled(true);
    // The advertising SDK's initialisation is done by then, and the hint's first rewarded ad loaded.
    for (int i = 0; i < 120; ++i)
        world.Step(kFrame);
    SceneObject& player = *world.FindWithTag("Player");
    PlayerHealth& health = *player.GetComponent<PlayerHealth>();
    // 1.5 in front of the player, facing the player.
    const Vec3 at = player.Position() + Vec3(0, 0, 1.5f);
    ASSERT_TRUE(enemy.agent->Warp(at));
    enemy.Object().SetRotation(QuatFromEuler({0, 180, 0}));
    auto stepUntil = [&](const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds && !done(); t += kFrame)
            world.Step(kFrame);
        return done();
    };
    ASSERT_TRUE(stepUntil([&] { return enemy.attackCamera->ActiveSelf(); }, 2));
    world.Step(kFrame);
    {
        AllocationCounter counter;
        for (int i = 0; i < 30; ++i)  // half a second of the 1.15 s blow
            world.Step(kFrame);
        EXPECT_EQ(counter.Count(), 0u) << "during the blow";
    }
    // Past the advertisement gate, the player lies in the dark with the day's name.
    ASSERT_TRUE(stepUntil(
        [&] { return health.isKnockedOut && world.GetTime().timeScale == 1 && enemy.totalKnockouts == 1; },
        20));
    ASSERT_TRUE(stepUntil([&] { return health.weekDayText->Object().ActiveSelf(); }, 5));
    world.Step(kFrame);
    {
        AllocationCounter counter;
        for (int i = 0; i < 30; ++i)
            world.Step(kFrame);
        EXPECT_EQ(counter.Count(), 0u) << "during the blackout";
    }
    Log::SetEcho(true);
}

}  // namespace
}  // namespace lk::test
