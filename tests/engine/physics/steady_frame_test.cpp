// A steady physics frame allocates nothing: resting and sleeping bodies, a body gliding in and
// out of a trigger zone, a walking controller, and queries every frame.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core.h"
#include "engine/physics.h"
#include "tests/support/allocation_counter.h"

namespace lk {
namespace {

struct Tally : Behaviour {
    LK_BEHAVIOUR(Tally)
public:
    int calls = 0;
    void OnTriggerEnter(Collider&) override { ++calls; }
    void OnTriggerStay(Collider&) override { ++calls; }
    void OnTriggerExit(Collider&) override { ++calls; }
    void OnCollisionEnter(const Collision& c) override { calls += int(c.contacts.size()); }
    void OnCollisionStay(const Collision& c) override { calls += int(c.contacts.size()); }
    void OnCollisionExit(const Collision&) override { ++calls; }
};

// Walks the controller back and forth through the zone and glides the lift up and down, on a
// period of 100 frames, and asks the physics what is around.
struct Busy : Behaviour {
    LK_BEHAVIOUR(Busy)
public:
    CharacterController* walker = nullptr;
    Rigidbody* lift = nullptr;
    int frame = 0, seen = 0;
    void Update() override {
        const float phase = float(frame++ % 100) / 100 * 6.2832f;
        walker->Move({std::cos(phase) * 0.1f, 0, 0});
        walker->Move({0, -0.2f, 0});
        lift->MovePosition({-4, 1.5f + 1.2f * std::sin(phase), 0});
        Physics& physics = GetWorld().GetService<Physics>();
        RaycastHit hit, hits[8];
        Collider* near[8];
        seen += physics.Raycast({{0, 5, 0}, {0, -1, 0}}, 10, hit) ? 1 : 0;
        seen += physics.RaycastAll({{-10, 0.5f, 0}, {1, 0, 0}}, 20, hits);
        seen += physics.SphereCast({{0, 3, 3}, {0, -1, 0}}, 0.3f, 5, hit) ? 1 : 0;
        seen += physics.OverlapSphere({0, 0.5f, 0}, 2, near);
    }
};

TEST(PhysicsSteadyFrame, AllocatesNothing) {
    World world;
    auto box = [&](const char* name, Vec3 at, Vec3 size, bool trigger = false) -> BoxCollider& {
        SceneObject& o = world.CreateObject(name);
        o.SetPosition(at);
        BoxCollider& b = o.AddComponent<BoxCollider>();
        b.size = size;
        b.isTrigger = trigger;
        return b;
    };
    box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    for (int i = 0; i < 20; ++i) {
        BoxCollider& crate = box("Crate", {float(i % 5) - 2, 0.5f + float(i / 5) * 1.1f, 4}, Vec3(0.5f));
        crate.Object().AddComponent<Rigidbody>();
        crate.Object().AddComponent<Tally>();
    }
    box("Zone", {0, 1, 0}, {2, 2, 2}, true).Object().AddComponent<Tally>();
    box("LiftZone", {-4, 1, 0}, {2, 2, 2}, true).Object().AddComponent<Tally>();
    BoxCollider& lift = box("Lift", {-4, 1.5f, 0}, Vec3(0.5f));
    Rigidbody& liftBody = lift.Object().AddComponent<Rigidbody>();
    liftBody.isKinematic = true;
    SceneObject& player = world.CreateObject("Player");
    player.SetPosition({-0.5f, 0, 0});
    CharacterController& walker = player.AddComponent<CharacterController>();
    walker.center = {0, 1, 0};
    walker.radius = 0.4f;
    player.AddComponent<Tally>();
    Busy& busy = world.CreateObject("Busy").AddComponent<Busy>();
    busy.walker = &walker;
    busy.lift = &liftBody;
    for (int i = 0; i < 300; ++i)
        world.Step(0.02f);  // three periods: buffers reach their size
    test::AllocationCounter counter;
    for (int i = 0; i < 200; ++i)
        world.Step(0.02f);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_GT(busy.seen, 200);
    EXPECT_GT(player.GetComponent<Tally>()->calls, 0);
}

}  // namespace
}  // namespace lk
