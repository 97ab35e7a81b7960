// The simpler doors: the two that follow the player's nearness, the one bound to its zone, and
// the one that only toggles when told.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/animation.h"
#include "engine/audio.h"
#include "game/puzzles/door.h"
#include "game/puzzles/door_interaction.h"
#include "game/puzzles/second_door_controller.h"
#include "game/puzzles/side_to_side_door_controller.h"
#include "game/puzzles/zone_restricted_door_controller.h"

namespace lk::test {
namespace {

constexpr float kFrame = 0.02f;

class SimpleDoors : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!world.LoadSceneNow("tests/content/puzzles/simple_doors.yaml", error))
            throw std::runtime_error(error);
        world.Step(kFrame);
    }
    SceneObject& Object(const char* name) { return *world.FindByName(name); }
    bool AnimatorOpen(const char* door) { return Object(door).GetComponent<Animator>()->GetBool("IsOpen"); }

    World world;
};

TEST_F(SimpleDoors, TheNearnessDoorsFollowThePlayerEveryFrame) {
    struct Case {
        const char* door;
        float distance;  // of the player from the door object
        bool open;
    };
    const Case cases[] = {
        {"Second", 0.9f, true},      {"Second", 1.1f, false}, {"SideToSide", 0.9f, true},
        {"SideToSide", 1.1f, false}, {"Second", 0.5f, true},  {"SideToSide", 20, false},
    };
    for (const Case& c : cases) {
        Object("Player").SetPosition(Object(c.door).Position() - Vec3(0, 0, c.distance));
        world.Step(kFrame);
        EXPECT_EQ(AnimatorOpen(c.door), c.open) << c.door << " at " << c.distance;
    }
    // Told to open from outside, they only hold it until the next frame measures again.
    Object("Player").SetPosition({0, 0, -20});
    world.Step(kFrame);
    Object("Second").GetComponent<SecondDoorController>()->OpenDoor();
    world.Step(kFrame);
    EXPECT_FALSE(Object("Second").GetComponent<SecondDoorController>()->isOpen);
}

TEST_F(SimpleDoors, TheSoundingDoorPlaysOneClipPerChange) {
    AudioSource& source = *Object("SideToSide").GetComponent<AudioSource>();
    Object("Player").SetPosition(Object("SideToSide").Position() - Vec3(0, 0, 0.5f));
    world.Step(kFrame);
    EXPECT_TRUE(source.IsPlaying());
    for (int i = 0; i < 100; ++i)  // the creak (1.6 s) ends and nothing starts it again
        world.Step(kFrame);
    EXPECT_FALSE(source.IsPlaying());
    Object("Player").SetPosition({0, 0, -20});
    world.Step(kFrame);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SimpleDoors, TheZoneBoundDoorIsOpenWhileItStandsInsideTheZonesBox) {
    struct Case {
        Vec3 at;
        bool open;
    };
    // The zone spans x 18..22, y 0..2, z -2..2; its faces count as inside.
    const Case cases[] = {{{20, 0.5f, 0}, true},
                          {{22, 0.5f, 2}, true},
                          {{22.1f, 0.5f, 0}, false},
                          {{20, 2.5f, 0}, false},
                          {{19, 1, -1.9f}, true}};
    for (const Case& c : cases) {
        Object("ZoneBound").SetPosition(c.at);
        world.Step(kFrame);
        EXPECT_EQ(AnimatorOpen("ZoneBound"), c.open) << c.at.x << ", " << c.at.y << ", " << c.at.z;
    }
}

// A controller holding only the bool the toggling door writes, so the test can read it back.
std::shared_ptr<AnimationController> ToggleController() {
    auto controller = std::make_shared<AnimationController>();
    AnimatorParameter isOpened;
    isOpened.name = "isOpened";
    isOpened.type = ParameterType::Bool;
    controller->parameters.push_back(isOpened);
    AnimatorLayer base;
    base.name = "Base";
    base.states.emplace_back().name = "Still";
    controller->layers.push_back(base);
    int line = 0;
    std::string error;
    if (!controller->Prepare(line, error))
        throw std::runtime_error(error);
    return controller;
}

TEST_F(SimpleDoors, EachOpenCallHandsOverTheStateAndThenFlipsIt) {
    Door& door = *Object("Plain").GetComponent<Door>();
    Animator& animator = *Object("Plain").GetComponent<Animator>();
    animator.SetController(ToggleController());
    animator.SetBool("isOpened", true);
    door.Open();
    EXPECT_FALSE(animator.GetBool("isOpened"));
    EXPECT_TRUE(door.isOpened);
    door.Open();
    EXPECT_TRUE(animator.GetBool("isOpened"));
    EXPECT_FALSE(door.isOpened);
}

TEST_F(SimpleDoors, TheSlidingPanelMovesTwoUnitsASecondForThePlayerOrTheNearEnemy) {
    std::optional<bool> opener;
    const auto token =
        DoorInteraction::OnDoorOpened.Subscribe([&](SceneObject&, bool byPlayer) { opener = byPlayer; });
    SceneObject& panel = *world.FindByPath("Sliding/Panel");
    const Vec3 door = Object("Sliding").Position();
    Object("Player").SetPosition(door - Vec3(0, 0, 0.9f));
    world.Step(kFrame);
    ASSERT_TRUE(opener);
    EXPECT_TRUE(*opener);
    // 2 units per second: a quarter of the way in a quarter second, there in a second.
    for (int i = 0; i < 12; ++i)
        world.Step(kFrame);
    EXPECT_NEAR(panel.LocalPosition().x, 0.5f, 0.05f);
    for (int i = 0; i < 45; ++i)
        world.Step(kFrame);
    EXPECT_EQ(panel.LocalPosition(), Vec3(2, 1, 0));
    // The player leaves; the enemy 1.5 away (within his 2) keeps it open, named as its opener.
    Object("Player").SetPosition({0, 0, -20});
    Object("Enemy").SetPosition(door + Vec3(0, 0, 1.5f));
    opener.reset();
    world.Step(kFrame);
    EXPECT_FALSE(opener) << "still open: not opened again";
    Object("Enemy").SetPosition({0, 0, 20});
    for (int i = 0; i < 60; ++i)
        world.Step(kFrame);
    EXPECT_EQ(panel.LocalPosition(), Vec3(0, 1, 0));
    Object("Enemy").SetPosition(door + Vec3(0, 0, 1.5f));
    world.Step(kFrame);
    ASSERT_TRUE(opener);
    EXPECT_FALSE(*opener);
    DoorInteraction::OnDoorOpened.Unsubscribe(token);
}

}  // namespace
}  // namespace lk::test
