// The enemy in the game scene in Hard, with the player hidden in the attic's safe zone: he sets
// his traps one after another, and a blast stuns him with the countdown on screen until he gets up.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "game/common/game_mode.h"
#include "game/enemy/enemy_patrol.h"
#include "game/flow/intro_controller.h"
#include "tests/game/enemy/enemy_level.h"

namespace lk::test {
namespace {

class EnemyInTheHouseInHard : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        world.GetService<Navigation>().SetCacheFolder("");
        StoreGameMode(world.Preferences(), GameMode::Hard);
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow("Scenes/Bazovaya", error)) << error;
        world.Step(kFrame);
        // The intro holds him until the player can move; these tests do without it.
        if (IntroController* intro = world.FindObjectOfType<IntroController>())
            world.Destroy(intro->Object());
        enemy = world.FindObjectOfType<EnemyPatrol>(true);
        ASSERT_NE(enemy, nullptr);
        enemy->SetEnabled(true);
        // Up in the attic, inside its safe zone: out of his sight and reach.
        SceneObject& player = *world.FindWithTag("Player");
        player.SetPosition(world.FindByName("SafeZone_Attic")->Position() + Vec3(2, -0.6f, 0));
        world.GetService<Physics>().SyncTransforms();
    }
    void TearDown() override { Log::SetEcho(true); }

    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += kFrame)
            world.Step(kFrame);
    }

    World world;
    EnemyPatrol* enemy = nullptr;
};

// Hard draws 5 to 15 s between two settings, and each takes a walk of at most half a minute across
// the house and 5 s kneeling: two minutes hold two settings with room to spare.
TEST_F(EnemyInTheHouseInHard, HeSetsTwoTrapsAndTheyStaySet) {
    Log::Capture log;
    for (float t = 0; t < 120 && log.Count("EnemyPatrol: trap '") < 2; t += kFrame)
        world.Step(kFrame);
    std::vector<std::string> set;
    for (const auto& line : log.Lines()) {
        const std::string prefix = "EnemyPatrol: trap '";
        if (line.message.rfind(prefix, 0) == 0)
            set.push_back(line.message.substr(prefix.size(), line.message.size() - prefix.size() - 5));
    }
    ASSERT_GE(set.size(), 2u) << "traps set in two minutes";
    EXPECT_NE(set[0], set[1]) << "a set trap is never drawn again";
    for (const std::string& name : set) {
        const SceneObject* trap = world.FindByName(name);
        ASSERT_NE(trap, nullptr) << name;
        EXPECT_TRUE(trap->ActiveSelf()) << name;
    }
}

// A blast beside him: he lies limp, agent off, with the countdown from 15; after 15 s he is up and
// walking his rounds again, the countdown gone.
TEST_F(EnemyInTheHouseInHard, ABlastStunsHimWithTheCountdownAndHeGetsUpToPatrol) {
    Wait(1);
    enemy->OnExplosionHit(enemy->Object().Position() + Vec3(1, 0.5f, 0));
    Wait(0.5f);
    EXPECT_TRUE(enemy->isKnockedOut);
    EXPECT_FALSE(enemy->agent->Enabled());
    ASSERT_TRUE(enemy->timerUI && enemy->timerText);
    EXPECT_TRUE(enemy->timerUI->ActiveInHierarchy());
    EXPECT_EQ(enemy->timerText->text, "15");
    Wait(7);
    EXPECT_EQ(enemy->timerText->text, "8");
    Wait(8);
    EXPECT_FALSE(enemy->isKnockedOut);
    EXPECT_TRUE(enemy->agent->Enabled());
    EXPECT_FALSE(enemy->timerUI->ActiveInHierarchy());
    const Vec3 upAt = enemy->Object().Position();
    Wait(12);  // his wait at a point is shorter than this: he walks on
    EXPECT_GT(glm::distance(enemy->Object().Position(), upAt), 1.0f);
}

}  // namespace
}  // namespace lk::test
