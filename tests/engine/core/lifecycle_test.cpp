// Lifecycle and frame order: what runs when, and what never runs.
#include <gtest/gtest.h>

#include "tests/engine/core/recorder.h"

namespace lk::test {
namespace {

WorldOptions TestOptions() {
    WorldOptions o;
    o.contentRoot = LK_SOURCE_DIR "/tests/content/core";
    return o;
}

std::vector<std::string> TakeJournal() {
    std::vector<std::string> j;
    j.swap(Journal());
    return j;
}

using Lines = std::vector<std::string>;

// Every test starts from an empty journal; worlds of earlier tests write into it as they end.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
};

struct Sequencer : Behaviour {
    LK_BEHAVIOUR(Sequencer)
public:
    void Start() override {
        StartSequence([]() -> Sequence {
            for (;;) {
                co_await NextFrame();
                Journal().push_back("sequence");
            }
        }());
        StartSequence([]() -> Sequence {
            for (;;) {
                co_await EndOfFrame();
                Journal().push_back("endOfFrame");
            }
        }());
    }
};

struct Spawner : Behaviour {
    LK_BEHAVIOUR(Spawner)
public:
    void Update() override {
        if (!spawned)
            Object().AddComponent<Recorder>();
        spawned = true;
    }
    bool spawned = false;
};

TEST_F(Lifecycle, LoadedSceneCreatesEverythingBeforeEnablingAndResolvesForwardReferences) {
    World world(TestOptions());
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("tests/content/core/pair.yaml", error)) << error;
    // A refers to B/Child, declared after it: resolved before any Awake. Sleeper is inactive.
    EXPECT_EQ(TakeJournal(), (Lines{"A.Awake+Child", "C.Awake", "A.OnEnable", "C.OnEnable"}));
}

TEST_F(Lifecycle, FrameOrderFollowsTheContract) {
    World world(TestOptions());
    SceneObject& o = world.CreateObject("O");
    o.AddComponent<Recorder>();
    Lines phases;
    for (Phase p : {Phase::Input, Phase::Callbacks, Phase::FixedSimulation, Phase::InterfaceEvents,
                    Phase::Navigation, Phase::Animation, Phase::Render, Phase::FrameEnd})
        world.AddPhaseHook(p, [p](float) { Journal().push_back("hook" + std::to_string(int(p))); });
    world.Post([] { Journal().push_back("posted"); });
    o.AddComponent<Sequencer>();
    TakeJournal();
    world.Step(0.02f);  // first frame: starts, one fixed step
    world.Step(0.02f);
    // Hook indices: 0 Input, 1 Callbacks, 2 FixedSimulation, 3 InterfaceEvents, 4 Navigation,
    // 5 Animation, 6 Render, 7 FrameEnd.
    const Lines firstFrame = {"R.OnEnable",    "hook0",        "posted",   "hook1",      "R.Start",
                              "R.FixedUpdate", "hook2",        "R.Update", "hook3",      "hook4",
                              "hook5",         "R.LateUpdate", "hook6",    "endOfFrame", "hook7"};
    const Lines secondFrame = {"hook0", "hook1", "R.FixedUpdate", "hook2", "R.Update",   "hook3", "sequence",
                               "hook4", "hook5", "R.LateUpdate",  "hook6", "endOfFrame", "hook7"};
    Lines expected = firstFrame;
    expected.erase(expected.begin());  // OnEnable ran when the component was added, before the frame
    expected.insert(expected.end(), secondFrame.begin(), secondFrame.end());
    EXPECT_EQ(TakeJournal(), expected);
}

TEST_F(Lifecycle, InactiveObjectsAreCreatedAtFirstActivation) {
    World world(TestOptions());
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("tests/content/core/pair.yaml", error)) << error;
    TakeJournal();
    SceneObject* sleeper = world.FindByPath("B/Sleeper");
    ASSERT_NE(sleeper, nullptr);
    sleeper->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Lines{"S.Awake", "S.OnEnable"}));
    sleeper->SetActive(false);
    sleeper->SetActive(true);  // created once only
    EXPECT_EQ(TakeJournal(), (Lines{"S.OnDisable", "S.OnEnable"}));
}

TEST_F(Lifecycle, DestroyedBeforeStartNeverStartsAndReadsDestroyedAtOnce) {
    World world(TestOptions());
    SceneObject& o = world.CreateObject("O");
    Ref<Recorder> ref = &o.AddComponent<Recorder>();
    Ref<SceneObject> objectRef = &o;
    world.Destroy(o);
    EXPECT_FALSE(ref);  // empty from the moment destroy is asked
    EXPECT_FALSE(objectRef);
    world.Step(0.02f);
    EXPECT_EQ(TakeJournal(), (Lines{"R.Awake", "R.OnEnable", "R.OnDisable", "R.OnDestroy"}));
}

// Destroys another object from its OnDestroy, as a door's trigger takes its lock with it.
class TakesAlong : public Behaviour {
    LK_BEHAVIOUR(TakesAlong)
public:
    Ref<SceneObject> other;
    void Reflect(FieldVisitor& v) override { v.Editor("other", other); }
    void OnDestroy() override {
        if (other)
            GetWorld().Destroy(*other);
    }
};
LK_REGISTER_BEHAVIOUR(TakesAlong)

TEST_F(Lifecycle, AnObjectDestroyedFromOnDestroyLivesUntilItsOwnOnDestroyHasRun) {
    World world(TestOptions());
    SceneObject& door = world.CreateObject("Door");
    SceneObject& lock = world.CreateObject("Lock");
    SceneObject& keyhole = world.CreateObject("Keyhole", &lock);
    keyhole.AddComponent<Recorder>().label = "K";
    door.AddComponent<TakesAlong>().other = &keyhole;
    world.Step(0.02f);
    TakeJournal();
    world.Destroy(door);
    world.Step(0.02f);
    // The keyhole is asked to go during the door's pass; it is finished (OnDestroy, and gone from
    // its parent) in the pass after, never freed while its parent still lists it.
    const Lines journal = TakeJournal();
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(Lines(journal.end() - 2, journal.end()), (Lines{"K.OnDisable", "K.OnDestroy"}));
    EXPECT_TRUE(lock.Children().empty());
    EXPECT_EQ(world.Roots().size(), 1u);
}

TEST_F(Lifecycle, DisablingAParentDisablesChildrenAndStopsTheirFrameWork) {
    World world(TestOptions());
    SceneObject& parent = world.CreateObject("P");
    SceneObject& child = world.CreateObject("C", &parent);
    child.AddComponent<Recorder>();
    world.Step(0.01f);
    TakeJournal();
    parent.SetActive(false);
    world.Step(0.01f);
    EXPECT_EQ(TakeJournal(), (Lines{"R.OnDisable"}));
}

TEST_F(Lifecycle, ComponentAddedDuringAPhaseJoinsFromTheNextFrame) {
    World world(TestOptions());
    world.CreateObject("S").AddComponent<Spawner>();
    world.Step(0.01f);
    EXPECT_EQ(TakeJournal(), (Lines{"R.Awake", "R.OnEnable"}));  // no LateUpdate before its Start
    world.Step(0.01f);
    // 0.02 s of game time have passed by now: one fixed step.
    EXPECT_EQ(TakeJournal(), (Lines{"R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));
}

TEST_F(Lifecycle, AnExceptionInABehaviourIsAnEngineErrorAndTheFrameGoesOn) {
    World world(TestOptions());
    Log::ClearEngineError();
    Log::Capture capture;
    Recorder& bad = world.CreateObject("Bad").AddComponent<Recorder>();
    bad.throwInUpdate = true;
    bad.label = "Bad";
    world.CreateObject("Good").AddComponent<Recorder>().label = "Good";
    world.Step(0.01f);
    const Lines journal = TakeJournal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Good.LateUpdate"), journal.end());
    EXPECT_TRUE(Log::HadEngineError());
    EXPECT_TRUE(capture.Contains("Exception in Recorder.Update on 'Bad': boom", LogLevel::Error));
    Log::ClearEngineError();
}

// The world calls a frame phase only on the classes that override it, so the detection must see
// an override made by a base class, and must not see one where only Behaviour declares it.
struct LateOnly : Behaviour {
    LK_BEHAVIOUR(LateOnly)
public:
    void LateUpdate() override { Journal().push_back(std::string(TypeName()) + ".LateUpdate"); }
};
struct InheritsLate : LateOnly {
    LK_BEHAVIOUR(InheritsLate)
};
struct InheritsLateAddsFixed : LateOnly {
    LK_BEHAVIOUR(InheritsLateAddsFixed)
public:
    void FixedUpdate() override { Journal().push_back("InheritsLateAddsFixed.FixedUpdate"); }
};
struct NoFrameWork : Behaviour {
    LK_BEHAVIOUR(NoFrameWork)
public:
    void Start() override { Journal().push_back("NoFrameWork.Start"); }
};

TEST_F(Lifecycle, FramePhasesCallTheClassesThatOverrideThemIncludingThroughABase) {
    EXPECT_EQ(LateOnly().OverriddenPhases(), FramePhases::LateUpdate);
    EXPECT_EQ(InheritsLate().OverriddenPhases(), FramePhases::LateUpdate);
    EXPECT_EQ(InheritsLateAddsFixed().OverriddenPhases(),
              FramePhases(int(FramePhases::LateUpdate) | int(FramePhases::FixedUpdate)));
    EXPECT_EQ(NoFrameWork().OverriddenPhases(), FramePhases::None);
    // Recorder overrides all three.
    EXPECT_EQ(Recorder().OverriddenPhases(), FramePhases::All);

    World world(TestOptions());
    world.CreateObject("A").AddComponent<NoFrameWork>();
    world.CreateObject("B").AddComponent<InheritsLate>();
    world.CreateObject("C").AddComponent<InheritsLateAddsFixed>();
    world.Step(0.02f);  // starts, one fixed step, one frame
    // In creation order within each phase; a destroyed behaviour is called no more.
    EXPECT_EQ(TakeJournal(), (Lines{"NoFrameWork.Start", "InheritsLateAddsFixed.FixedUpdate",
                                    "InheritsLate.LateUpdate", "InheritsLateAddsFixed.LateUpdate"}));
    world.Destroy(*world.FindByName("B"));
    world.Step(0.02f);
    EXPECT_EQ(TakeJournal(),
              (Lines{"InheritsLateAddsFixed.FixedUpdate", "InheritsLateAddsFixed.LateUpdate"}));
}

TEST(FixedSteps, RunAsOftenAsGameTimeAllowsAndNeverAtTimeScaleZero) {
    struct Case {
        float frameTime, timeScale;
        int frames;
        uint64_t expectedSteps;
    };
    // 0.02 s steps: 60 frames of 1/60 s are 1 s, 50 steps; half speed halves that; 0.1 s frames
    // are capped by maximumDeltaTime 0.1, so 10 frames give 1 s too; time scale 0 gives none.
    for (Case c : {Case{1 / 60.0f, 1, 60, 50}, Case{1 / 60.0f, 0.5f, 60, 25}, Case{0.1f, 1, 10, 50},
                   Case{1 / 30.0f, 0, 30, 0}, Case{0.5f, 1, 2, 10}}) {
        World world(TestOptions());
        world.GetTime().timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i)
            world.Step(c.frameTime);
        EXPECT_NEAR(double(world.GetTime().fixedStepCount), double(c.expectedSteps), 1.0) << c.frameTime;
    }
}

}  // namespace
}  // namespace lk::test
