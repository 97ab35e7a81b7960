// The doors' steady frames allocate nothing: a hinged door measuring the player and the enemy and
// setting its creak's volume every frame, and a door volume watching for dynamite every 0.1 s.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/physics.h"
#include "game/items/door_trigger_handler.h"
#include "game/puzzles/door_controller.h"
#include "tests/support/allocation_counter.h"

namespace lk::test {
namespace {

TEST(DoorsSteadyFrame, MeasuringDistancesAndWatchingForDynamiteAllocateNothing) {
    World world;
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("tests/content/puzzles/door.yaml", error)) << error;
    SceneObject& volume = world.CreateObject("DoorVolume");
    volume.SetTag("Door");
    volume.AddComponent<BoxCollider>().isTrigger = true;
    volume.AddComponent<DoorTriggerHandler>();
    // The player 1.5 from the open point: near enough to keep the open door open, never closing it.
    world.FindByName("Player")->SetPosition({0, 1, -0.5f});
    world.FindByName("Player")->AddComponent<BoxCollider>();  // something for the watch to find
    for (int i = 0; i < 120; ++i)  // opened at once, swung, and then only measured
        world.Step(0.02f);
    ASSERT_TRUE(world.FindByName("Door")->GetComponent<DoorController>()->isOpen);
    AllocationCounter counter;
    for (int i = 0; i < 100; ++i)
        world.Step(0.02f);
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace lk::test
