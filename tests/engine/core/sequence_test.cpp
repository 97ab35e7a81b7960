// Timed sequences: every wait kind, time scale 0, ownership and failures.
#include <gtest/gtest.h>

#include "engine/core.h"

namespace lk {
namespace {

struct Host : Behaviour {
    LK_BEHAVIOUR(Host)
};

// The world must stay declared above the host, whose initializer creates its object in that world.
struct SequenceWorld {
    World world;
    Host& host = world.CreateObject("Host").AddComponent<Host>();
    // Steps until `done` or `maxFrames`; returns the frame count at which it became true.
    int64_t StepUntil(const bool& done, int maxFrames, float dt = 0.1f) {
        // The flag is held by reference, so a sequence setting the caller's bool ends the loop
        // after that frame. A wait that never ends returns after the last allowed frame, so it
        // shows up as a wrong number and not as a hang.
        for (int i = 0; i < maxFrames && !done; ++i)
            world.Step(dt);
        return world.GetTime().frameCount;
    }
};

TEST(Sequence, FirstStepRunsAtOnce) {
    SequenceWorld w;
    int steps = 0;
    // State comes in as a parameter and not as a capture: the closure is a temporary that dies
    // with this statement, while the coroutine frame keeps its parameters until the sequence ends.
    w.host.StartSequence([](int& s) -> Sequence {
        ++s;
        co_await NextFrame();
        ++s;
    }(steps));
    EXPECT_EQ(steps, 1);
    w.world.Step(0.1f);
    EXPECT_EQ(steps, 2);
}

TEST(Sequence, EachWaitResumesWhenItsConditionHolds) {
    // Frames are 0.1 s of real time; with time scale 1 game time follows.
    struct Case {
        const char* name;
        float timeScale;
        int64_t expectedFrame;  // the frame in whose sequence phase the wait ends
        std::function<Sequence(bool&, World&)> make;
    };
    const std::vector<Case> cases = {
        // 0.5 s of game time: time reaches 0.5 in frame 5 (float sums of 0.1 may fall just short: 6).
        {"game seconds", 1, 5,
         [](bool& d, World&) -> Sequence {
             // 0.45 lies midway between the time after four frames (about 0.4) and after five
             // (about 0.5), so rounding in the sums cannot move the wake-up to a neighbouring
             // frame.
             co_await WaitSeconds(0.45f);
             d = true;
         }},
        {"real seconds at time scale 0", 0, 5,
         [](bool& d, World&) -> Sequence {
             co_await WaitRealSeconds(0.45f);
             d = true;
         }},
        {"until a condition", 1, 3,
         [](bool& d, World& w) -> Sequence {
             // Ending in frame 3 itself needs the frame count to be raised before the condition is
             // tested in that frame.
             co_await WaitUntil([&w] { return w.GetTime().frameCount >= 3; });
             d = true;
         }},
        {"next fixed step", 1, 1,
         [](bool& d, World&) -> Sequence {
             co_await NextFixedStep();
             d = true;
         }},
        {"end of frame", 1, 1,
         [](bool& d, World&) -> Sequence {
             co_await EndOfFrame();
             d = true;
         }},
        {"next frame at time scale 0", 0, 1,
         [](bool& d, World&) -> Sequence {
             co_await NextFrame();
             d = true;
         }},
    };
    for (const Case& c : cases) {
        // A new world for each case restarts the frame count, which the expected frames are
        // measured against.
        SequenceWorld w;
        w.world.GetTime().timeScale = c.timeScale;
        bool done = false;
        w.host.StartSequence(c.make(done, w.world));
        EXPECT_EQ(w.StepUntil(done, 20), c.expectedFrame) << c.name;
    }
}

TEST(Sequence, GameTimeWaitsStandStillAtTimeScaleZero) {
    SequenceWorld w;
    w.world.GetTime().timeScale = 0;
    bool done = false;
    w.host.StartSequence([](bool& d) -> Sequence {
        co_await WaitSeconds(0.1f);
        d = true;
    }(done));
    // Fifty frames are 5 s of real time, far beyond the 0.1 s asked for, so only the stopped game
    // clock can hold the wait back.
    w.StepUntil(done, 50);
    EXPECT_FALSE(done);
    w.world.GetTime().timeScale = 1;
    w.StepUntil(done, 5);
    EXPECT_TRUE(done);
}

TEST(Sequence, WaitsForAnotherSequenceAndForAChild) {
    SequenceWorld w;
    std::vector<std::string> order;
    auto child = [](std::vector<std::string>& o) -> Sequence {
        o.push_back("child starts");
        co_await WaitSeconds(0.2f);
        o.push_back("child ends");
    };
    SequenceHandle other = w.host.StartSequence(child(order));
    // The factory is taken by value because it is called only after the first wait, when the
    // frame's own copy is still there to use.
    w.host.StartSequence([](std::vector<std::string>& o, SequenceHandle h, auto make) -> Sequence {
        co_await WaitForSequence(h);
        o.push_back("after other");
        // This call makes a second, separate run of the child, which is why "child starts" appears
        // again only after "after other".
        co_await make(o);
        o.push_back("after child");
    }(order, other, child));
    for (int i = 0; i < 20; ++i)
        w.world.Step(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"child starts", "child ends", "after other", "child starts",
                                               "child ends", "after child"}));
}

TEST(Sequence, KeepsRunningWhileDisabledOrDeactivatedAndEndsWithItsOwner) {
    SequenceWorld w;
    int ticks = 0;
    w.host.StartSequence([](int& t) -> Sequence {
        for (;;) {
            co_await NextFrame();
            ++t;
        }
    }(ticks));
    w.host.SetEnabled(false);
    w.world.Step(0.1f);
    w.host.Object().SetActive(false);
    w.world.Step(0.1f);
    // One tick came with the component disabled and one with its object inactive.
    EXPECT_EQ(ticks, 2);
    w.world.Destroy(w.host.Object());
    w.world.Step(0.1f);
    w.world.Step(0.1f);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(w.world.Sequences().RunningCount(), 0u);
}

TEST(Sequence, StopsByHandleOrAllAtOnce) {
    SequenceWorld w;
    int a = 0, b = 0;
    auto counter = [](int& n) -> Sequence {
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    };
    SequenceHandle ha = w.host.StartSequence(counter(a));
    w.host.StartSequence(counter(b));
    w.world.Step(0.1f);
    w.host.StopSequence(ha);
    // The handle reads as stopped at once, with no frame in between.
    EXPECT_FALSE(w.host.IsRunning(ha));
    w.world.Step(0.1f);
    w.host.StopAllSequences();
    w.world.Step(0.1f);
    // Both count in frame 1, only the second in frame 2, and neither in frame 3.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST(Sequence, AThrowingSequenceEndsWithAnEngineErrorAndOthersGoOn) {
    SequenceWorld w;
    // The error flag is static and outlives a test, so it is cleared here against leftovers and
    // again at the end, so that this deliberate error does not show in later tests.
    Log::ClearEngineError();
    Log::Capture capture;
    int ticks = 0;
    w.host.StartSequence([]() -> Sequence {
        // Waiting first makes the throw happen inside a world step and not inside the starting
        // call.
        co_await NextFrame();
        throw std::runtime_error("sequence failed");
    }());
    w.host.StartSequence([](int& t) -> Sequence {
        for (;;) {
            co_await NextFrame();
            ++t;
        }
    }(ticks));
    for (int i = 0; i < 3; ++i)
        w.world.Step(0.1f);
    // Three ticks in three frames include the frame of the throw, so the failure did not cost the
    // other sequence its turn.
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(Log::HadEngineError());
    EXPECT_TRUE(capture.Contains("sequence failed", LogLevel::Error));
    EXPECT_EQ(w.world.Sequences().RunningCount(), 1u);
    Log::ClearEngineError();
}

}  // namespace
}  // namespace lk
