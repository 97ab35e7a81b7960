// The puzzles' and doors' steady frames allocate nothing: the safe's dial view with its dial
// turning, a note open on screen, the switch panel flipped, a hinged door measuring the player and
// the enemy and setting its creak's volume every frame, and a door volume watching for dynamite
// every 0.1 s, and the small props at work: a chest opening, a music box fading, a chair rocking.
// (Taps on the interface are left out: other behaviours log every press there.)
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/physics.h"
#include "game/items/door_trigger_handler.h"
#include "game/puzzles/chest_interaction.h"
#include "game/puzzles/code_safe.h"
#include "game/puzzles/door_controller.h"
#include "game/puzzles/note_interaction.h"
#include "game/puzzles/object_sound_interaction.h"
#include "game/puzzles/proximity_animator.h"
#include "game/puzzles/switch.h"
#include "game/puzzles/switch_manager.h"
#include "tests/game/puzzles/puzzle_room.h"
#include "tests/support/allocation_counter.h"

namespace lk::test {
namespace {

TEST(PuzzlesSteadyFrame, TheDialViewWithTheDialTurningAllocatesNothing) {
    PuzzleRoom room("tests/content/puzzles/safe_room.yaml");
    room.Tap(room.ScreenPoint(SafeInteraction::Instance->dialTransform->Position()));
    room.Wait(1.2f);
    ASSERT_TRUE(SafeInteraction::Instance->isInteracting);
    room.Tap({1000, 300});  // the first turn may size what later ones reuse
    room.Wait(3.0f);        // past the hint's 2.5 s
    AllocationCounter allocations;
    room.Step(30);
    for (int i = 0; i < 5; ++i)
        room.Tap({1000, 300});
    room.Step(30);
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST(PuzzlesSteadyFrame, ANoteOnScreenAllocatesNothing) {
    PuzzleRoom room("tests/content/puzzles/note_room.yaml");
    room.Tap(room.ScreenPoint(room.Find("Notes/ShoppingList").Position()));
    room.Wait(0.3f);
    ASSERT_TRUE(room.Get<NoteInteraction>("Notes/ShoppingList").isNoteOpen);
    AllocationCounter allocations;
    room.Step(60);
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST(PuzzlesSteadyFrame, FlippingTheSwitchesAllocatesNothing) {
    PuzzleRoom room("tests/content/puzzles/panel_room.yaml");
    room.Tap(room.ScreenPoint(room.Find("SwitchPanel/Panel/Cover/Plate").Position()));
    room.Wait(0.7f);
    const Vec2 first = room.ScreenPoint(SwitchManager::Instance->switches[0]->Object().Position());
    room.Tap(first);
    room.Tap(first);
    AllocationCounter allocations;
    room.Step(30);
    for (int i = 0; i < 4; ++i)
        room.Tap(first);
    room.Step(30);
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST(PropsSteadyFrame, AChestOpeningAPropFadingAndAChairRockingAllocateNothing) {
    PuzzleRoom room("tests/content/puzzles/props_room.yaml");
    SceneObject& player = room.Find("Player");
    auto standAt = [&](Vec3 feet) {
        player.SetPosition(feet);
        room.world.GetService<Physics>().SyncTransforms();
        room.Step();
    };
    standAt({-8, 0.05f, 0});  // before the music box (tests/content/puzzles/props_room.yaml)
    room.Tap(room.ScreenPoint(room.Find("MusicBox").Position() + Vec3(0, 0.05f, 0)));
    standAt({8, 0.05f, 0});  // before the chest
    room.Tap(room.ScreenPoint(room.Find("Chest").Position() + Vec3(0, 0.3f, 0)));
    ASSERT_TRUE(room.Get<ObjectSoundInteraction>("MusicBox").isFading);
    ASSERT_TRUE(room.Get<ChestInteraction>("Chest").isAnimating);
    room.Step(5);
    AllocationCounter allocations;
    room.Step(60);  // the box fading, the lid rising
    EXPECT_EQ(allocations.Count(), 0u);
    standAt({-6, 0.05f, -8.5f});  // by the rocking chair
    ASSERT_TRUE(room.Get<ProximityAnimator>("RockingChair").isPlayerNear);
    room.Step(5);
    AllocationCounter rocking;
    room.Step(60);
    EXPECT_EQ(rocking.Count(), 0u);
}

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
    for (int i = 0; i < 120; ++i)                             // opened at once, swung, and then only measured
        world.Step(0.02f);
    ASSERT_TRUE(world.FindByName("Door")->GetComponent<DoorController>()->isOpen);
    AllocationCounter counter;
    for (int i = 0; i < 100; ++i)
        world.Step(0.02f);
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace lk::test
