// Weak references, lookups, events and templates.
#include <gtest/gtest.h>

#include "tests/engine/core/recorder.h"

namespace lk::test {
namespace {

WorldOptions TestOptions() {
    WorldOptions o;
    // The two literals are joined at compile time, so LK_SOURCE_DIR has to expand to a string
    // literal.
    o.contentRoot = LK_SOURCE_DIR "/tests/content/core";
    return o;
}

TEST(References, EmptyAfterDestroyAfterASceneLoadAndAfterTheWorldIsGone) {
    // Declared outside the inner block so that they outlive the world and can still be read after
    // it has ended.
    Ref<SceneObject> survivor, loaded;
    Ref<Recorder> behaviour;
    {
        World world(TestOptions());
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow("tests/content/core/pair.yaml", error)) << error;
        loaded = world.FindByName("A");
        behaviour = loaded->GetComponent<Recorder>();
        SceneObject& keep = world.CreateObject("Keep");
        // Exempts Keep from the clearing that the second load does; without this, survivor would
        // go empty along with loaded.
        world.DontDestroyOnLoad(keep);
        survivor = &keep;
        ASSERT_TRUE(loaded && behaviour);
        // The same file again: the first A is destroyed and another A takes its place. A reference
        // follows the object and not the name, so the old ones must not attach themselves to the
        // new A.
        ASSERT_TRUE(world.LoadSceneNow("tests/content/core/pair.yaml", error)) << error;
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(behaviour);
        EXPECT_TRUE(survivor);
        EXPECT_NE(world.FindByName("A"), nullptr);  // the new scene's copy
    }
    EXPECT_FALSE(survivor);
    // The Recorders of the loaded scenes wrote into the shared journal, and these tests have no
    // fixture that clears it.
    Journal().clear();
}

TEST(References, LookupsByTagNamePathTypeAndHierarchy) {
    World world(TestOptions());
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("tests/content/core/pair.yaml", error)) << error;
    SceneObject* b = world.FindWithTag("Player");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Name(), "B");
    EXPECT_EQ(b->Layer(), world.Layers().NameToLayer("Obstacle"));
    EXPECT_EQ(world.FindByPath("B/Child")->Parent(), b);
    EXPECT_EQ(world.FindByPath("B/Sleeper")->ActiveInHierarchy(), false);
    // The path lookup above does find the same inactive object, so the two kinds of lookup differ
    // on purpose.
    EXPECT_EQ(world.FindByName("Sleeper"), nullptr);  // inactive objects are not found by name
    std::vector<Recorder*> recorders;
    world.FindObjectsOfType(recorders);
    EXPECT_EQ(recorders.size(), 2u);
    // The flag takes in inactive objects, which adds one Recorder. The vector still holds the two
    // from the call before, so a size of 3 and not 5 also shows that the call replaces its
    // contents.
    world.FindObjectsOfType(recorders, true);
    EXPECT_EQ(recorders.size(), 3u);
    EXPECT_NE(b->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(world.FindByPath("B/Child")->GetComponentInParent<Recorder>()->label, "C");
    Journal().clear();
}

TEST(Templates, InstancesKeepTheNameAndTheirReferencesPointIntoTheCopy) {
    World world(TestOptions());
    std::string error;
    auto templ = world.Assets().Load<Template>("templates/pointer.yaml", error);
    ASSERT_TRUE(templ) << error;
    // One instance is given a position and the other is not; both come from the same loaded
    // template, which can be used repeatedly.
    SceneObject* first = world.Instantiate(*templ, nullptr, {1, 0, 0}, Quat(1, 0, 0, 0));
    SceneObject* second = world.Instantiate(*templ);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Name(), "Scissors");
    EXPECT_EQ(second->Name(), "Scissors");
    // Each copy is compared with its own Blade. A reference that still pointed into the template,
    // or from the second copy into the first, would fail one of these two checks.
    EXPECT_EQ(first->GetComponent<Recorder>()->partner.Get(), first->FindChild("Blade"));
    EXPECT_EQ(second->GetComponent<Recorder>()->partner.Get(), second->FindChild("Blade"));
    EXPECT_EQ(first->Position(), Vec3(1, 0, 0));
    Journal().clear();
}

TEST(Templates, AScenicInstanceKeepsItsObjectsButNotTheGamesBehaviours) {
    World world(TestOptions());
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("tests/content/core/scenery.yaml", error)) << error;
    // Recorder is registered from a test source, so it counts as one of the game's classes.
    EXPECT_FALSE(BehaviourRegistry::IsEngineType("Recorder"));
    // Played keeps its Recorder, so the null result for Shown below cannot come from a class that
    // failed to load at all.
    EXPECT_NE(world.FindByPath("Played")->GetComponent<Recorder>(), nullptr);
    // The child object must exist although the behaviour on its parent is left out: scenery drops
    // components, not the hierarchy.
    ASSERT_NE(world.FindByPath("Shown/Blade"), nullptr);
    EXPECT_EQ(world.FindByPath("Shown")->GetComponent<Recorder>(), nullptr);
    Journal().clear();
}

struct Waypoints : Behaviour {
    LK_BEHAVIOUR(Waypoints)
public:
    std::vector<Ref<SceneObject>> points;
    void Reflect(FieldVisitor& v) override { v.Editor("points", points); }
};
// Needed because the scene file names this type; Listener below is only added from code and does
// without it.
LK_REGISTER_BEHAVIOUR(Waypoints)

TEST(Templates, AnInstanceReplacesItsTemplatesListOfReferences) {
    World world(TestOptions());
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("tests/content/core/route_override.yaml", error)) << error;
    const auto& points = world.FindByName("Route")->GetComponent<Waypoints>()->points;
    // The size together with the first and last names tells a replaced list from one that was
    // appended to the template's entries.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0]->Name(), "X");
    EXPECT_EQ(points[2]->Name(), "Z");
}

struct Listener : Behaviour {
    LK_BEHAVIOUR(Listener)
public:
    // Both pointers are set by the test before the listener subscribes, and OnValue uses them
    // without a null check.
    std::vector<int>* heard = nullptr;
    Event<int>* event = nullptr;
    bool unsubscribeOnCall = false;
    void OnValue(int v) {
        // Noted before unsubscribing, so the value that triggers the removal is still recorded.
        heard->push_back(v);
        if (unsubscribeOnCall)
            event->Unsubscribe(this, &Listener::OnValue);
    }
};

TEST(Events, DeadSubscribersAreSkippedAndUnsubscribingDuringARaiseIsSafe) {
    World world(TestOptions());
    Event<int> event;
    std::vector<int> heard;
    auto make = [&](const char* name) -> Listener& {
        Listener& l = world.CreateObject(name).AddComponent<Listener>();
        l.heard = &heard;
        l.event = &event;
        // Order of subscription matters: the expected lists below rely on subscribers being called
        // in it.
        event.Subscribe(&l, &Listener::OnValue);
        return l;
    };
    Listener& once = make("Once");
    once.unsubscribeOnCall = true;
    Listener& dead = make("Dead");
    make("Stays");
    // A subscriber added during a raise waits for the next one.
    event.Subscribe([&](int v) {
        heard.push_back(100 + v);
        event.Subscribe([&](int w) { heard.push_back(200 + w); });
    });
    world.Destroy(dead.Object());  // destroyed without unsubscribing
    // No Step runs between the destroy and this raise, so the event has to skip the subscriber
    // from the moment destruction is asked.
    event.Raise(1);
    // Once hears 1 and leaves, Dead is skipped, Stays hears 1, and the lambda adds 101. The
    // subscriber it adds stays silent, or 201 would follow.
    EXPECT_EQ(heard, (std::vector<int>{1, 1, 101}));
    heard.clear();
    event.Raise(2);
    // Once is gone, so a single 2 comes from Stays, then 102 from the lambda and 202 from the
    // subscriber added in the first raise. The one added just now waits again, or 202 would appear
    // twice.
    EXPECT_EQ(heard, (std::vector<int>{2, 102, 202}));
}

#ifndef NDEBUG
struct SteppingItsOwnWorld : Behaviour {
    LK_BEHAVIOUR(SteppingItsOwnWorld)
public:
    // Runs while the world is already inside Step, which makes this call a nested frame.
    void Update() override { GetWorld().Step(1.0f / 60); }
};

// A misuse of the core's contracts stops a dev build at once and names the mistake.
TEST(Assertions, AHandleReleasedTwiceOrAFrameInsideAFrameStopsWithTheMistakeNamed) {
    // In this style the child process runs the test binary afresh up to the death statement
    // instead of carrying on from a bare fork, which matters once the process has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child, so the broken handle never touches this process. The
    // pattern is matched against the child's error output and accepts any line number in
    // handle.cpp.
    EXPECT_DEATH(
        {
            int target = 0;
            const Handle h = HandleTable::Claim(&target);
            HandleTable::Release(h);
            HandleTable::Release(h);
        },
        "handle.cpp:[0-9]+: LK_ASSERT.*failed: a handle released twice");
    EXPECT_DEATH(
        {
            World world;
            world.CreateObject("Loop").AddComponent<SteppingItsOwnWorld>();
            world.Step(1.0f / 60);
        },
        "World::Step called from inside a frame");
}
#endif

}  // namespace
}  // namespace lk::test
