// A steady frame of the core allocates nothing: behaviours, waiting and resuming sequences,
// events, touches, and the actions of keys and a gamepad.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "tests/support/allocation_counter.h"

namespace lk {
namespace {

struct Busy : Behaviour {
    LK_BEHAVIOUR(Busy)
public:
    Event<int> tick;
    int heard = 0;
    void OnTick(int v) { heard += v; }
    void Start() override {
        tick.Subscribe(this, &Busy::OnTick);
        StartSequence([]() -> Sequence {
            for (;;)
                co_await NextFrame();
        }());
        StartSequence([]() -> Sequence {
            for (;;)
                co_await WaitSeconds(0.05f);
        }());
        StartSequence([]() -> Sequence {
            for (;;)
                co_await EndOfFrame();
        }());
    }
    void Update() override { tick.Raise(1); }
};

TEST(SteadyFrame, AllocatesNothing) {
    World world;
    for (int i = 0; i < 100; ++i)
        world.CreateObject("O").AddComponent<Busy>();
    InputEvent down{InputEvent::Kind::Down, 0, {10, 10}, {}};
    InputEvent move{InputEvent::Kind::Move, 0, {20, 10}, {}};
    for (int i = 0; i < 10; ++i)
        world.Step(1 / 60.0f);  // starts, first growth of buffers
    world.GetInput().Queue(down);
    // Walking by key, sprinting by trigger and looking by stick, through the game's bindings.
    world.GetInput().Queue({InputEvent::Kind::KeyDown, 0, {}, "W"});
    world.GetInput().Queue({InputEvent::Kind::PadTrigger, 0, {1, 0}, {}});
    world.Step(1 / 60.0f);
    ASSERT_TRUE(world.GetInput().GetAction(Action::Sprint));
    const InputEvent look{InputEvent::Kind::PadStick, 1, {0.5f, 0.5f}, {}};
    test::AllocationCounter counter;
    for (int i = 0; i < 120; ++i) {
        world.GetInput().Queue(move);
        world.GetInput().Queue(look);
        world.Step(1 / 60.0f);
    }
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace lk
