// The enemy setting his own traps: drawn among the free ones, set after trapSetupDuration at the
// spot with the next one drawn in the mode's range, given up for a player who comes too near,
// and skipped without a hang when none is free.
#include "game/enemy/enemy_trap.h"
#include "game/player/player_health.h"
#include "tests/game/enemy/enemy_level.h"

namespace lk::test {
namespace {

class Traps : public EnemyLevel {
protected:
    /// Loaded and started in Classic (30..60 s between traps), the enemy held at the origin facing
    /// +Z and the player 5.9 behind him, out of his view cone.
    void LoadWithTraps(std::initializer_list<Vec3> spots) {
        Load(2);
        Step();
        HoldEnemy({0, 0, 0});
        PlacePlayer({0, 0, -5.9f});
        Enemy().traps.clear();
        int n = 0;
        for (Vec3 spot : spots) {
            SceneObject& trap = world->CreateObject("Trap" + std::to_string(n++));
            trap.SetPosition(spot);
            trap.SetActive(false);
            Enemy().traps.push_back(&trap);
        }
    }
    SceneObject& Trap(size_t i) { return *Enemy().traps[i]; }
    void StartSettingATrap() { Enemy().StartSequence(Enemy().SetupTrap()); }
};

TEST_F(Traps, WithNoFreeTrapOnlyTheNextTimeIsDrawnAndTheGameGoesOn) {
    for (bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "no traps" : "every trap set");
        LoadWithTraps(empty ? std::initializer_list<Vec3>{} : std::initializer_list<Vec3>{{0, 0, 8}});
        if (!empty)
            Trap(0).SetActive(true);
        const float now = Time();
        StartSettingATrap();
        EXPECT_FALSE(Enemy().isSettingTrap);
        EXPECT_GE(Enemy().nextTrapSetupTime, now + 30);
        EXPECT_LE(Enemy().nextTrapSetupTime, now + 60);
        Step(30);
        EXPECT_FALSE(Enemy().isSettingTrap);
    }
}

// Trap 0 is already set, so the walk always goes to trap 1, 8 ahead: 8 s at patrol speed 1.
// There he kneels 5 s (trapSetupDuration), then the trap is on and he walks on.
TEST_F(Traps, HeSetsAFreeTrapFiveSecondsAfterArrivingAndDrawsTheNextTime) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        LoadWithTraps({{-6, 0, 4}, {0, 0, 8}});
        world->GetRandom().Seed(seed);
        Trap(0).SetActive(true);
        StartSettingATrap();
        ASSERT_TRUE(Enemy().isSettingTrap);
        EXPECT_LT(glm::distance(Agent().Destination(), Trap(1).Position()), 0.2f);
        ASSERT_TRUE(StepUntil([&] { return EnemyAnimator().GetBool("isSettingTrap"); }, 12));
        const float arrived = Time();
        EXPECT_LT(glm::distance(Enemy().Object().Position(), Trap(1).Position()), 0.3f);
        ASSERT_TRUE(StepUntil([&] { return Trap(1).ActiveSelf(); }, 6));
        EXPECT_NEAR(Time() - arrived, 5, 2 * kFrame);
        EXPECT_FALSE(Enemy().isSettingTrap);
        EXPECT_FALSE(EnemyAnimator().GetBool("isSettingTrap"));
        EXPECT_GE(Enemy().nextTrapSetupTime, Time() + 30 - kFrame);
        EXPECT_LE(Enemy().nextTrapSetupTime, Time() + 60);
        EXPECT_FALSE(Agent().IsStopped()) << "walks on to his patrol point";
    }
}

// The player comes up 1.9 behind him on his way: unseen, but nearer than 2. He gives the trap up
// and runs at the player; the trap stays unset. (From his attack centre, 0.5 ahead of him, the
// player is 2.4 away: out of the blow's reach.)
TEST_F(Traps, APlayerWithinTwoUnitsOnTheWayEndsTheTrapInAChase) {
    LoadWithTraps({{0, 0, 12}});
    StartSettingATrap();
    Step(60);
    ASSERT_TRUE(Enemy().isSettingTrap);
    const Vec3 at = Enemy().Object().Position();
    PlacePlayer(at - Vec3(0, 0, 1.9f));
    Step();
    EXPECT_FALSE(Enemy().isSettingTrap);
    EXPECT_TRUE(Enemy().isChasing);
    EXPECT_FLOAT_EQ(Agent().speed, Enemy().attackSpeed);
    Step(6 * 60);
    EXPECT_FALSE(Trap(0).ActiveSelf());
}

// The house's two kinds, as their templates make them: a bear trap bites for 35 of the player's
// 100 health; a bell hurts no one and calls him to it. Either is spent once sprung.
TEST_F(Traps, ASprungBearTrapHurtsAndASprungBellCallsHim) {
    LoadWithTraps({});
    PlayerHealth& health = Player().AddComponent<PlayerHealth>();
    Step();
    std::string error;
    const struct {
        const char* templ;
        int healthLeft;
        bool calls;
    } cases[] = {{"templates/enemy/bear_trap.yaml", 65, false},
                 {"templates/enemy/tripwire_bell.yaml", 100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templ);
        health.currentHealth = health.maxHealth;
        Enemy().reactingToTrap = false;
        auto templ = world->Assets().Load<Template>(c.templ, error);
        ASSERT_NE(templ, nullptr) << error;
        SceneObject* trap = world->Instantiate(*templ, nullptr, {3, 0, 6}, Quat(1, 0, 0, 0));
        ASSERT_NE(trap, nullptr);
        EXPECT_FALSE(trap->ActiveSelf()) << "unset until he sets it";
        trap->SetActive(true);
        trap->GetComponent<EnemyTrap>()->Spring(Player());
        EXPECT_EQ(health.currentHealth, c.healthLeft);
        EXPECT_EQ(Enemy().reactingToTrap, c.calls);
        if (c.calls) {
            EXPECT_LT(glm::distance(Agent().Destination(), trap->Position()), 0.2f);
        }
        EXPECT_FALSE(trap->ActiveSelf()) << "spent";
    }
}

}  // namespace
}  // namespace lk::test
