// A real hiding place against the real enemy: hidden before he has seen the player, he walks on
// blind to them; hidden during a chase, he keeps it up and the knockout begins within his reach.
#include "game/enemy/locker_interaction.h"
#include "tests/game/enemy/enemy_level.h"

namespace lk::test {
namespace {

// Entering takes 0.2 s of real time without a fade layer (two waits of 0.1 s); a few frames more
// for the waits' first checks.
constexpr float kEnteringSeconds = 0.3f;

class HidingFromTheEnemy : public EnemyLevel {
protected:
    void SetUp() override {
        EnemyLevel::SetUp();
        Load(2, "tests/content/hiding/enemy_level.yaml");
        Step();
        wardrobe = world->FindByName("Wardrobe")->GetComponent<LockerInteraction>();
    }
    void Hide() {
        wardrobe->EnterContainer();
        StepUntil([&] { return !wardrobe->isTransitioning; }, kEnteringSeconds);
        ASSERT_TRUE(wardrobe->isInside);
    }

    LockerInteraction* wardrobe = nullptr;
};

TEST_F(HidingFromTheEnemy, HiddenBeforeBeingSeenThePlayerStaysUnseen) {
    // From behind him straight into the wardrobe 9 ahead, well inside his view.
    Hide();
    HoldEnemy({0, 0, 0}, 0);
    EXPECT_FALSE(Enemy().CanSeePlayer());
    EXPECT_FALSE(StepUntil([&] { return Enemy().isChasing; }, 1));
    // Out again, in front of the doors: seen at once.
    wardrobe->lastInteractionTime = -1;  // past the cooldown
    wardrobe->ExitContainer();
    StepUntil([&] { return !wardrobe->isTransitioning; }, kEnteringSeconds);
    HoldEnemy({0, 0, 0}, 0);
    EXPECT_TRUE(Enemy().CanSeePlayer());
}

TEST_F(HidingFromTheEnemy, HiddenDuringAChaseTheChaseGoesOnAndTheKnockoutComesWithinReach) {
    PlacePlayer({4, 0, 7});  // before the doors, in plain view
    ASSERT_TRUE(StepUntil([&] { return Enemy().isChasing; }, 1));
    Hide();
    EXPECT_TRUE(Enemy().isChasing);
    // He runs on to the hidden player and starts the knockout within 2.5 of them.
    auto knockoutStarted = [&] { return log->Contains("PerformKnockout() called", LogLevel::Info); };
    ASSERT_TRUE(StepUntil(knockoutStarted, 10));
    // Measured after the frame's run that brought him within 2.5.
    EXPECT_LE(glm::distance(Enemy().Object().Position(), Player().Position()), 2.5f + 0.2f);
    EXPECT_TRUE(Enemy().isChasing);
}

}  // namespace
}  // namespace lk::test
