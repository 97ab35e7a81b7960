// The automatic hinged door: when it opens and shuts for the player and the enemy, the pause after
// each decision, the block that keeps the player out, who is named as the opener, and its creak.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/core.h"
#include "game/puzzles/door_controller.h"

namespace lk::test {
namespace {

constexpr float kFrame = 0.02f;
const Vec3 kOpenPoint{0, 1, 0};  // tests/content/puzzles/door.yaml

class DoorScene : public ::testing::Test {
protected:
    void SetUp() override {
        token_ = DoorController::OnDoorOpened.Subscribe(
            [this](SceneObject&, bool byPlayer) { opener = byPlayer; });
        Reload();
    }
    void Reload() {
        std::string error;
        if (!world.LoadSceneNow("tests/content/puzzles/door.yaml", error))
            throw std::runtime_error(error);
        opener.reset();
        Wait(kFrame);
    }
    void TearDown() override { DoorController::OnDoorOpened.Unsubscribe(token_); }

    DoorController& Door() { return *world.FindByName("Door")->GetComponent<DoorController>(); }
    // Stands the body `distance` from the open point, on the player's side of the doorway.
    void Stand(const char* body, float distance) {
        world.FindByName(body)->SetPosition(kOpenPoint - Vec3(0, 0, distance));
    }
    void Wait(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            world.Step(kFrame);
    }

    World world;
    std::optional<bool> opener;  // the last OnDoorOpened's openedByPlayer

private:
    Event<SceneObject&, bool>::Token token_ = 0;
};

TEST_F(DoorScene, ItSwingsOpenForTheNearPlayerAndKeepsItsStateBetweenOneAndTwoUnits) {
    Stand("Player", 1.5f);
    Wait(2);
    EXPECT_FALSE(Door().isOpen) << "1.5 units is not near enough to open";
    Stand("Player", 0.9f);
    Wait(1.5f);
    EXPECT_TRUE(Door().isOpen);
    // The animation swings the hinge a quarter turn in its second.
    EXPECT_NEAR(world.FindByPath("Door/Hinge")->LocalEulerAngles().y, 90, 0.5f);
    Stand("Player", 1.9f);
    Wait(2);
    EXPECT_TRUE(Door().isOpen) << "1.9 units is not far enough to close";
    Stand("Player", 2.1f);
    Wait(1.5f);
    EXPECT_FALSE(Door().isOpen);
}

TEST_F(DoorScene, AnOpenedDoorDoesNotCloseForASecondEvenWhenEveryoneHasLeft) {
    Stand("Player", 0.5f);
    Wait(kFrame);
    ASSERT_TRUE(Door().isOpen);
    Stand("Player", 10);
    // The 0.5 s pause ends first; the 1 s swing holds the decision until it has finished.
    Wait(0.96f);
    EXPECT_TRUE(Door().isOpen);
    Wait(0.1f);
    EXPECT_FALSE(Door().isOpen);
}

TEST_F(DoorScene, TheBlockKeepsOutThePlayerButNotTheEnemyAndTheEventNamesTheOpener) {
    struct Case {
        const char* what;
        bool blocked;
        float player, enemy;  // distances from the open point
        bool opens;
        bool openedByPlayer;
    };
    const Case cases[] = {
        {"player alone", false, 0.8f, 10, true, true},
        {"enemy alone", false, 10, 0.8f, true, false},
        {"both, the player counts", false, 0.8f, 0.8f, true, true},
        {"blocked player alone", true, 0.8f, 10, false, false},
        {"enemy at a blocked door", true, 10, 0.8f, true, false},
        // Both within reach: the attempt is the player's, so the block holds it shut.
        {"both at a blocked door", true, 0.8f, 0.8f, false, false},
    };
    for (const Case& c : cases) {
        Reload();
        Door().BlockDoorForPlayer(c.blocked);
        Stand("Player", c.player);
        Stand("Enemy", c.enemy);
        Wait(0.5f);
        EXPECT_EQ(Door().isOpen, c.opens) << c.what;
        EXPECT_EQ(opener.has_value(), c.opens) << c.what;
        if (opener) {
            EXPECT_EQ(*opener, c.openedByPlayer) << c.what;
        }
    }
}

TEST_F(DoorScene, ABlockedPlayerIsToldAtMostTwiceASecond) {
    Door().BlockDoorForPlayer(true);
    Stand("Player", 0.5f);
    Log::Capture log;
    // Each refusal restarts the 0.5 s pause: refusals come 25 (or, with rounding, 26) frames apart,
    // so 100 frames hear the first and three more.
    for (int i = 0; i < 100; ++i)
        world.Step(kFrame);
    EXPECT_EQ(log.Count("Door is blocked for player"), 4u);
    EXPECT_FALSE(Door().isOpen);
}

TEST_F(DoorScene, AnAbsentEnemyOpensNothing) {
    // The practice mode switches the enemy off wherever he stood: here, in the doorway.
    Stand("Enemy", 0.2f);
    world.FindByName("Enemy")->SetActive(false);
    Wait(1);
    EXPECT_FALSE(Door().isOpen);
    world.Destroy(*world.FindByPath("Enemy"));
    Stand("Player", 0.5f);
    Wait(0.1f);
    EXPECT_TRUE(Door().isOpen) << "a missing enemy does not stop the player";
}

TEST_F(DoorScene, ADoorWithoutItsOpenPointIsSwitchedOffWithOneLine) {
    World other;
    std::string error;
    ASSERT_TRUE(other.LoadSceneNow("tests/content/puzzles/door.yaml", error)) << error;
    other.FindByPath("Door")->GetComponent<DoorController>()->openPoint = nullptr;
    Log::Capture log;
    for (int i = 0; i < 10; ++i)
        other.Step(kFrame);
    EXPECT_EQ(log.Count("Open Point (invisible point) not assigned in the inspector."), 1u);
    EXPECT_FALSE(other.FindByPath("Door")->GetComponent<DoorController>()->Enabled());
}

TEST_F(DoorScene, TheCreakFadesWithThePlayersDistance) {
    struct Case {
        float distance, volume;
    };
    // Full within 2 units, silent from 11, linear between: 6.5 is half way.
    const Case cases[] = {{0.5f, 1}, {2, 1}, {6.5f, 0.5f}, {10.1f, 0.1f}, {11, 0}, {30, 0}};
    AudioSource& source = *Door().openPointAudioSource;
    for (const Case& c : cases) {
        Stand("Player", c.distance);
        world.Step(kFrame);
        EXPECT_NEAR(source.Volume(), c.volume, 1e-4f) << c.distance;
    }
    // The multiplier scales the whole curve, and the product is held to 1 at most.
    Door().volumeMultiplier = 0.5f;
    Stand("Player", 6.5f);
    world.Step(kFrame);
    EXPECT_NEAR(source.Volume(), 0.25f, 1e-4f);
    Door().volumeMultiplier = 3;
    Stand("Player", 1);
    world.Step(kFrame);
    EXPECT_NEAR(source.Volume(), 1, 1e-4f);
}

}  // namespace
}  // namespace lk::test
