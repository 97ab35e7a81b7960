// The example door of content/animation: it swings open and shut on its IsOpen parameter, and
// restarts shut when its Animator is switched off and on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation.h"

namespace lk::test {
namespace {

class DoorScene : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow("tests/content/animation/door_scene.yaml", error)) << error;
        door = world.FindByName("Door")->GetComponent<Animator>();
    }
    float HingeYaw(const char* hinge = "Door/Hinge") const {
        return std::remainder(world.FindByPath(hinge)->LocalEulerAngles().y, 360.0f);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(0.1f);
    }
    World world;  // the game's own content
    Animator* door = nullptr;
};

TEST_F(DoorScene, SwingsOpenWhileIsOpenIsSetAndShutOnceTheSwingIsOver) {
    Run(3);
    EXPECT_NEAR(HingeYaw(), 0, 1e-3f);
    door->SetBool("IsOpen", true);
    Run(1);  // the frame takes the transition: Opening begins at its first key
    EXPECT_TRUE(door->GetCurrentStateInfo(0).IsName("Opening"));
    Run(5);  // half the swing: the middle key, 45 degrees
    EXPECT_NEAR(HingeYaw(), 45, 1e-2f);
    door->SetBool("IsOpen", false);  // mid-swing: the swing finishes first
    Run(5);
    EXPECT_NEAR(HingeYaw(), 90, 1e-2f);
    EXPECT_TRUE(door->GetCurrentStateInfo(0).IsName("Closing"));  // it ended this frame
    // The panel hangs 0.5 m to the right of the hinge at (-0.5, 0, 3); turned 90 degrees right,
    // that offset points along -Z.
    const Vec3 panel = world.FindByPath("Door/Hinge/Panel")->Position();
    EXPECT_NEAR(glm::distance(panel, Vec3(-0.5f, 1, 2.5f)), 0, 1e-4f);
    Run(10);
    EXPECT_NEAR(HingeYaw(), 0, 1e-2f);
}

TEST_F(DoorScene, ADoorAtRestIsNotRewritten) {
    // Systems that mirror transforms read a new revision as a move: a still pose, shut or wide
    // open (where the object's normalising of rotations moves the last bits), must not make one.
    const SceneObject& hinge = *world.FindByPath("Door/Hinge");
    for (bool open : {false, true}) {
        door->SetBool("IsOpen", open);
        Run(15);  // any swing is over
        const uint64_t revision = hinge.TransformRevision();
        Run(10);
        EXPECT_EQ(hinge.TransformRevision(), revision) << open;
    }
}

TEST_F(DoorScene, SwitchedOffItStopsAndSwitchedOnItRestartsShut) {
    door->SetBool("IsOpen", true);
    Run(4);  // 0.3 s into the swing
    const float stopped = HingeYaw();
    door->SetEnabled(false);
    Run(5);
    EXPECT_EQ(HingeYaw(), stopped);
    door->SetEnabled(true);
    EXPECT_FALSE(door->GetBool("IsOpen"));
    EXPECT_TRUE(door->GetCurrentStateInfo(0).IsName("Closed"));
    EXPECT_EQ(door->GetCurrentStateInfo(0).normalizedTime, 0.0f);
    Run(1);
    EXPECT_NEAR(HingeYaw(), 0, 1e-3f);
}

TEST_F(DoorScene, TheSwingingDoorCyclesOnItsOwn) {
    // Each phase lasts 1 s (10 frames): shut, opening, open, closing. In the middle of each
    // phase (frames 5, 15, 25, 35, then 45 again) the hinge is at 0, 45, 90, 45 and 0 degrees.
    const float expected[] = {0, 45, 90, 45, 0};
    Run(5);
    for (float yaw : expected) {
        EXPECT_NEAR(HingeYaw("SwingingDoor/Hinge"), yaw, 0.5f);
        Run(10);
    }
}

}  // namespace
}  // namespace lk::test
