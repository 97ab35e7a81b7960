// Trigger and collision callbacks through scene objects: both sides hear enter, stay and exit,
// also when an overlap ends by switching off, deactivating, destroying or teleporting.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "world_fixture.h"

namespace lk::test {
namespace {

using Triggers = PhysicsWorld;

// The ball falls 1.25 m before it touches the zone's top at y = 5.5 and is clear of its underside
// after 2.75 m, at about frames 25 and 37 of the 100. There is no floor to stop it inside, so both
// sides must get a complete ENTER, STAY, EXIT sequence.
TEST_F(Triggers, BothSidesHearAFallThroughAZone) {
    BoxCollider& zone = Box("Zone", {0, 5, 0}, {2, 1, 2}, true);
    SphereCollider& ball = Object("Ball", {0, 7, 0}).AddComponent<SphereCollider>();
    ball.radius = 0.25f;
    Body(ball);
    Listener& zoneHears = Listen(zone);
    Listener& ballHears = Listen(ball);
    Frames(100);
    for (Listener* l : {&zoneHears, &ballHears}) {
        const std::string other = l == &zoneHears ? "Ball" : "Zone";
        ASSERT_GE(l->heard.size(), 3u);
        EXPECT_EQ(l->heard.front(), "ENTER " + other);
        EXPECT_EQ(l->heard.back(), "EXIT " + other);
        EXPECT_EQ(l->Count("ENTER " + other), 1u);
        // Taking off the first and last line must leave nothing but STAYs, so no other event can
        // hide in between.
        EXPECT_EQ(l->Count("STAY " + other), l->heard.size() - 2);
    }
    EXPECT_LT(ball.Object().Position().y, 3);  // a trigger blocks nothing
}

// The two colliders share a centre and overlap, so the silence comes from neither object having a
// Rigidbody.
TEST_F(Triggers, NothingHappensBetweenVolumesWithoutABody) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    BoxCollider& wall = Box("Wall", {0, 0, 0}, {1, 1, 1});
    Listener& zoneHears = Listen(zone);
    Listener& wallHears = Listen(wall);
    Frames(5);
    EXPECT_TRUE(zoneHears.heard.empty());
    EXPECT_TRUE(wallHears.heard.empty());
}

TEST_F(Triggers, SwitchedOffBehavioursHearToo) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Listener& zoneHears = Listen(zone);
    // The listener is off before the first step, so the ENTER has to reach a disabled behaviour.
    zoneHears.SetEnabled(false);
    Body(Box("Crate", {0, 0, 0}, Vec3(0.5f)), true);
    Frames(1);
    EXPECT_TRUE(zoneHears.Heard("ENTER Crate"));
}

// Each case rests a crate inside a zone, ends the overlap in its own way, and counts the EXITs
// when they are due and again three steps later.
TEST_F(Triggers, EveryWayOutOfAnOverlapRaisesExit) {
    struct Case {
        const char* name;
        std::function<void(World&, SceneObject& crate)> leave;
        bool crateHearsExit;  // a destroyed side has nobody left to hear it
        int framesAfter;      // when the exit is due: at once, or at the next fixed step
    };
    const Case cases[] = {
        {"collider off", [](World&, SceneObject& c) { c.GetComponent<BoxCollider>()->SetEnabled(false); },
         true, 0},
        {"object off", [](World&, SceneObject& c) { c.SetActive(false); }, true, 0},
        {"destroyed", [](World& w, SceneObject& c) { w.Destroy(c); }, false, 1},
        {"teleported",
         [](World&, SceneObject& c) {
             c.SetPosition({30, 0, 0});
         },
         true, 1},
        {"rigid body off", [](World&, SceneObject& c) { c.GetComponent<Rigidbody>()->SetEnabled(false); },
         true, 1},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps a crate that was destroyed or switched off out of the
        // next one.
        World fresh(Options());
        BoxCollider& zone = fresh.CreateObject("Zone").AddComponent<BoxCollider>();
        zone.size = Vec3(4);
        zone.isTrigger = true;
        Listener& zoneHears = zone.Object().AddComponent<Listener>();
        SceneObject& crate = fresh.CreateObject("Crate");
        crate.AddComponent<BoxCollider>().size = Vec3(0.5f);
        crate.AddComponent<Rigidbody>().isKinematic = true;  // stays where it is put
        Listener& crateHears = crate.AddComponent<Listener>();
        for (int i = 0; i < 3; ++i)
            fresh.Step(kFrame);
        ASSERT_TRUE(zoneHears.Heard("ENTER Crate")) << c.name;
        c.leave(fresh, crate);
        for (int i = 0; i < c.framesAfter; ++i)
            fresh.Step(kFrame);
        EXPECT_EQ(zoneHears.Count("EXIT Crate"), 1u) << c.name;
        // In the destroyed case crateHears refers to a component of the destroyed crate, so it
        // must not be read.
        if (c.crateHearsExit) {
            EXPECT_EQ(crateHears.Count("EXIT Zone"), 1u) << c.name;
        }
        // Three more steps would show a second EXIT, or an ENTER or STAY for a pair that has
        // already ended.
        for (int i = 0; i < 3; ++i)
            fresh.Step(kFrame);
        EXPECT_EQ(zoneHears.Count("EXIT Crate"), 1u) << c.name << ": exactly once";
        EXPECT_EQ(zoneHears.heard.back(), "EXIT Crate") << c.name << ": nothing after it";
    }
}

TEST_F(Triggers, NothingMovesOrFiresAtTimeScaleZero) {
    Floor();
    BoxCollider& zone = Box("Zone", {0, 3, 0}, {2, 2, 2}, true);
    Listener& zoneHears = Listen(zone);
    SphereCollider& ball = Object("Ball", {0, 6, 0}).AddComponent<SphereCollider>();
    Body(ball);
    world.GetTime().timeScale = 0;
    Frames(100);
    EXPECT_EQ(ball.Object().Position(), Vec3(0, 6, 0));
    EXPECT_TRUE(zoneHears.heard.empty());
    // The same scene then runs for 2 s at normal speed, enough for the ball to drop the 2 m or
    // less to the zone's top at y = 4. This shows that the silence before came from the time scale
    // and not from the setup.
    world.GetTime().timeScale = 1;
    Frames(100);
    EXPECT_TRUE(zoneHears.Heard("ENTER Ball"));
}

TEST_F(Triggers, LandingCollidesWithTheImpactSpeed) {
    BoxCollider& floor = Floor();
    BoxCollider& box = Box("Crate", {0, 1.5f, 0}, Vec3(0.5f));  // its bottom falls 1.25
    Body(box);
    Listener& floorHears = Listen(floor);
    Listener& boxHears = Listen(box);
    int frames = 0;
    // The fall takes about 0.505 s, or 26 frames. Stopping at the first HIT keeps the impact in
    // lastCollision, which a later TOUCH would overwrite.
    while (!boxHears.Heard("HIT Floor") && frames++ < 100)
        Frames(1);
    ASSERT_TRUE(floorHears.Heard("HIT Crate"));
    // From 1.25 m: √(2·9.81·1.25) = 4.95 m/s, within a step's g·dt.
    EXPECT_NEAR(boxHears.lastCollision.relativeSpeed, std::sqrt(2 * 9.81f * 1.25f), 0.25f);
    EXPECT_EQ(boxHears.lastCollision.collider, &floor);
    // The floor has no Rigidbody, so the crate's side gets null, while the floor's side gets the
    // crate's body.
    EXPECT_EQ(boxHears.lastCollision.rigidbody, nullptr);
    EXPECT_EQ(floorHears.lastCollision.rigidbody, box.Object().GetComponent<Rigidbody>());
    ASSERT_FALSE(boxHears.lastContacts.empty());
    for (Vec3 p : boxHears.lastContacts)
        EXPECT_NEAR(p.y, 0, 0.05f);
    Frames(20);
    EXPECT_TRUE(boxHears.Heard("TOUCH Floor"));
    // The jump puts the crate's bottom at 4.75 m, so after one step the contact is gone and PART
    // is the last line on both sides.
    box.Object().SetPosition({0, 5, 0});  // lifted off
    Frames(1);
    EXPECT_EQ(boxHears.heard.back(), "PART Floor");
    EXPECT_EQ(floorHears.heard.back(), "PART Crate");
}

TEST_F(Triggers, ATriggerSwitchedSolidLeavesAsOneAndTouchesAsTheOther) {
    BoxCollider& floor = Floor();
    BoxCollider& item = Box("Item", {0, 0.2f, 0}, Vec3(0.5f), true);  // 5 cm into the floor
    Rigidbody& body = Body(item, true);
    Listener& floorHears = Listen(floor);
    Frames(2);
    ASSERT_TRUE(floorHears.Heard("ENTER Item"));
    // The item turns solid and dynamic between two steps while still in the floor, so the trigger
    // overlap must end and a contact begin without the pair ever separating.
    item.isTrigger = false;
    body.isKinematic = false;
    Frames(2);
    EXPECT_TRUE(floorHears.Heard("EXIT Item"));
    EXPECT_TRUE(floorHears.Heard("HIT Item"));
}

struct Thrower : Behaviour {
    LK_BEHAVIOUR(Thrower)
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

TEST_F(Triggers, AnExceptionInACallbackIsAnEngineErrorAndTheRestGoOn) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.Object().AddComponent<Thrower>();
    // The Listener sits on the same object as the Thrower, so its ENTER shows that one throwing
    // behaviour does not keep the event from another.
    Listener& zoneHears = Listen(zone);
    Body(Box("Crate", {0, 0, 0}, Vec3(0.5f)), true);
    Log::Capture log;
    Frames(1);
    EXPECT_TRUE(log.Contains("Exception in Thrower.OnTriggerEnter on 'Zone': boom", LogLevel::Error));
    EXPECT_TRUE(zoneHears.Heard("ENTER Crate"));
    Log::ClearEngineError();
}

}  // namespace
}  // namespace lk::test
