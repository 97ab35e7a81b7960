// A steady frame of animated worlds allocates nothing: doors swinging to and fro, a looping
// clip sending events (one of them to nobody), layers, and repeated calls naming nothing.
#include <gtest/gtest.h>

#include "tests/engine/animation/test_behaviours.h"
#include "tests/support/allocation_counter.h"

namespace lk::test {
namespace {

void Load(World& world, const char* scene) {
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(scene, error)) << error;
}

TEST(SteadyFrame, AnimatedWorldsAllocateNothing) {
    World doors;
    Load(doors, "tests/content/animation/door_scene.yaml");
    WorldOptions options;
    options.contentRoot = LK_SOURCE_DIR "/tests/content";
    World rig(options);
    Load(rig, "tests/content/animation/scene.yaml");

    Animator& door = *doors.FindByName("Door")->GetComponent<Animator>();
    Animator& nailgun = *rig.FindByName("Nailgun")->GetComponent<Animator>();
    Animator& panels = *rig.FindByName("Panels")->GetComponent<Animator>();
    rig.FindByName("Nailgun")->GetComponent<NailgunHooks>()->soundArguments.reserve(1000);
    nailgun.SetTrigger("Fire");
    auto frame = [&](int i) {
        door.SetBool("IsOpen", (i / 15) % 2 == 0);  // a swing and a half each way
        panels.SetFloat("Missing", 1);              // warns once, then stays quiet
        if (i % 20 == 0)
            panels.Play("Show", -1, 0);
        doors.Step(1 / 30.0f);
        rig.Step(1 / 30.0f);
    };
    Log::Capture log;  // the warnings of the first frames go here, not to the console
    for (int i = 0; i < 60; ++i)
        frame(i);  // every path once, and the queues at their size
    AllocationCounter allocations;
    for (int i = 60; i < 240; ++i)
        frame(i);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_TRUE(door.GetCurrentStateInfo(0).IsTag("Moving"));  // it really was swinging
}

}  // namespace
}  // namespace lk::test
