// Rigid bodies through scene objects: the item's physical states, forces, constraints, moves.

#include <gtest/gtest.h>

#include <cmath>

#include "world_fixture.h"

namespace lk::test {
namespace {

using Bodies = PhysicsWorld;

constexpr float kG = 9.81f;

// The item table of the game: loose, stored, in the hand, dropped, thrown.
TEST_F(Bodies, AnItemMovesThroughItsPhysicalStates) {
    Floor();
    BoxCollider& item = Box("Item", {0, 1, 0}, Vec3(0.2f));
    Rigidbody& body = Body(item);
    SceneObject& o = item.Object();
    RaycastHit hit;
    const Ray down{{0, 3, 0}, {0, -1, 0}};

    // Loose: falls and rests on the floor, half its height up.
    Frames(100);
    EXPECT_NEAR(o.Position().y, 0.1f, 0.01f);

    // Stored: inactive, trigger, kinematic. It leaves the world: rays go through to the floor.
    item.isTrigger = true;
    body.isKinematic = true;
    o.SetActive(false);
    ASSERT_TRUE(physics().Raycast(down, 10, hit));
    EXPECT_EQ(hit.object->Name(), "Floor");
    Frames(10);

    // In the hand: active, no parent, put somewhere every frame; it neither falls nor blocks.
    o.SetActive(true);
    for (int i = 0; i < 20; ++i) {
        const Vec3 hand{0.05f * float(i), 1.5f, 0};
        o.SetPosition(hand);
        Frames(1);
        EXPECT_EQ(o.Position(), hand);
    }
    ASSERT_TRUE(
        physics().Raycast({{0.95f, 3, 0}, {0, -1, 0}}, 10, hit, kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.object->Name(), "Floor");
    ASSERT_TRUE(physics().Raycast({{0.95f, 3, 0}, {0, -1, 0}}, 10, hit));  // triggers count by default
    EXPECT_EQ(hit.object, &o);

    // Dropped: solid and dynamic where it is; falls 1.4 to the floor.
    item.isTrigger = false;
    body.isKinematic = false;
    Frames(1);
    EXPECT_LT(o.Position().y, 1.5f);
    EXPECT_NEAR(o.Position().x, 0.95f, 1e-4f);  // kept its place
    Frames(100);
    EXPECT_NEAR(o.Position().y, 0.1f, 0.01f);

    // Thrown: picked up again, then let go with an impulse: v = J / m at once.
    body.isKinematic = true;
    o.SetPosition({0, 1.5f, 0});
    Frames(1);
    body.isKinematic = false;
    body.collisionDetection = CollisionDetection::Continuous;
    body.mass = 0.5f;
    body.AddImpulse({0, 2, 4});
    EXPECT_NEAR(body.Velocity().z, 8, 1e-4f);
    EXPECT_NEAR(body.Velocity().y, 4, 1e-4f);
    Frames(200);
    EXPECT_GT(o.Position().z, 4);
    EXPECT_NEAR(o.Position().y, 0.1f, 0.02f);
}

TEST_F(Bodies, ALostItemIsReturnedAndFallsFromRest) {
    BoxCollider& item = Box("Item", {0, -30, 0}, Vec3(0.2f));
    Rigidbody& body = Body(item);
    Frames(10);
    ASSERT_NEAR(body.Velocity().y, -kG * kFrame * 10, 1e-4f);  // falling for 0.2 s
    // Back to the player: placed, stopped, kinematic until the next step, then dynamic again.
    item.Object().SetPosition({1, 2, 3});
    body.SetVelocity(Vec3(0));
    body.SetAngularVelocity(Vec3(0));
    body.isKinematic = true;
    Frames(1);
    EXPECT_EQ(item.Object().Position(), Vec3(1, 2, 3));
    body.isKinematic = false;
    Frames(1);
    // One step from rest: v = g·dt, so it drops g·dt² = 0.0039.
    EXPECT_NEAR(item.Object().Position().y, 2 - kG * kFrame * kFrame, 1e-4f);
}

TEST_F(Bodies, FastThrownBodiesStopAtWallsWithContinuousDetection) {
    Box("Wall", {0, 0, 5}, {4, 4, 0.05f});
    SphereCollider& ball = Object("Dynamite", {0, 0, 0}).AddComponent<SphereCollider>();
    ball.radius = 0.05f;
    Rigidbody& body = Body(ball);
    body.useGravity = false;
    body.collisionDetection = CollisionDetection::Continuous;
    body.SetVelocity({0, 0, 80});  // 1.6 m per step, thirty times the wall's thickness
    Frames(20);
    EXPECT_LT(ball.Object().Position().z, 5);
}

TEST_F(Bodies, ForceModesChangeVelocityAsTheirNamesSay) {
    struct Case {
        ForceMode mode;
        float deltaV;  // for 6 units on a body of mass 3, over one step of 0.02 s
    };
    const Case cases[] = {
        {ForceMode::Force, 6.0f / 3 * kFrame},     // a = F/m for dt
        {ForceMode::Acceleration, 6.0f * kFrame},  // a for dt, whatever the mass
        {ForceMode::Impulse, 6.0f / 3},            // J/m at once
        {ForceMode::VelocityChange, 6.0f},         // Δv at once
    };
    for (const Case& c : cases) {
        World fresh(Options());
        SceneObject& o = fresh.CreateObject("Box");
        o.AddComponent<BoxCollider>();
        Rigidbody& body = o.AddComponent<Rigidbody>();
        body.mass = 3;
        body.useGravity = false;
        body.AddForce({6, 0, 0}, c.mode);
        fresh.Step(kFrame);
        EXPECT_NEAR(body.Velocity().x, c.deltaV, 1e-4f) << int(c.mode);
    }
}

TEST_F(Bodies, ExplosionsFallOffWithDistanceAndLiftWithTheModifier) {
    struct Case {
        Vec3 at;
        float upwards;
        Vec3 deltaV;
    };
    // Force 10 as an impulse on mass 2 within radius 4: Δv = 10·(1 − d/4)/2 away from the blast.
    const Case cases[] = {
        {{2, 0, 0}, 0, {2.5f, 0, 0}},
        {{0, 0, 1}, 0, {0, 0, 3.75f}},
        {{5, 0, 0}, 0, {0, 0, 0}},  // beyond the radius
        // From one unit below the blast: along (2, 1, 0)/√5, still with the falloff at d = 2.
        {{2, 0, 0}, 1, Vec3(2, 1, 0) / std::sqrt(5.0f) * 2.5f},
    };
    for (const Case& c : cases) {
        World fresh(Options());
        SceneObject& o = fresh.CreateObject("Crate");
        o.SetPosition(c.at);
        o.AddComponent<SphereCollider>().radius = 0.1f;
        Rigidbody& body = o.AddComponent<Rigidbody>();
        body.mass = 2;
        body.AddExplosionForce(10, Vec3(0), 4, c.upwards, ForceMode::Impulse);
        EXPECT_NEAR(glm::length(body.Velocity() - c.deltaV), 0, 1e-4f) << c.at.x << c.at.z << c.upwards;
    }
}

TEST_F(Bodies, ConstraintsFreezeAxes) {
    BoxCollider& box = Box("Box", {0, 5, 0}, Vec3(1));
    Rigidbody& body = Body(box);
    body.constraints = kFreezePositionY | kFreezeRotation;
    body.SetVelocity({1, 3, 0});
    body.AddTorque({0, 0, 20}, ForceMode::Impulse);
    Frames(25);
    EXPECT_FLOAT_EQ(box.Object().Position().y, 5);
    EXPECT_NEAR(box.Object().Position().x, 0.5f, 1e-3f);  // 1 m/s for 0.5 s
    EXPECT_NEAR(std::abs(glm::dot(box.Object().Rotation(), Quat(1, 0, 0, 0))), 1, 1e-6f);
}

TEST_F(Bodies, MovePositionGlidesAKinematicBodyAndPushes) {
    Floor();
    BoxCollider& pusher = Box("Pusher", {-1.5f, 0.5f, 0}, Vec3(1));
    Rigidbody& body = Body(pusher, true);
    BoxCollider& crate = Box("Crate", {0, 0.5f, 0}, Vec3(1));
    Body(crate);
    for (int i = 1; i <= 50; ++i) {
        body.MovePosition({-1.5f + 0.02f * float(i), 0.5f, 0});
        Frames(1);
        EXPECT_NEAR(pusher.Object().Position().x, -1.5f + 0.02f * float(i), 1e-5f);
    }
    EXPECT_NEAR(body.Velocity().x, 0.02f / kFrame, 1e-3f);
    EXPECT_GT(crate.Object().Position().x, 0.4f);
}

TEST_F(Bodies, RestingBodiesSleepAndWake) {
    Floor();
    BoxCollider& box = Box("Box", {0, 0.5f, 0}, Vec3(1));
    Rigidbody& body = Body(box);
    int frames = 0;
    while (!body.IsSleeping() && frames++ < 300)
        Frames(1);
    ASSERT_TRUE(body.IsSleeping());
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
    body.SetVelocity({0, 0, 2});
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(body.Velocity(), Vec3(0));
}

TEST_F(Bodies, ARigidBodyWithoutAColliderDoesNothing) {
    Rigidbody& body = Object("Ghost", {0, 3, 0}).AddComponent<Rigidbody>();
    body.AddForce({1, 0, 0});
    body.SetVelocity({1, 0, 0});
    Frames(10);
    EXPECT_EQ(body.Velocity(), Vec3(0));
    EXPECT_EQ(body.Object().Position(), Vec3(0, 3, 0));
}

TEST_F(Bodies, ChildCollidersRideAlongAndNeverHitTheirOwnBody) {
    Floor();
    BoxCollider& hull = Box("Cart", {0, 3, 0}, {1, 0.2f, 1});
    Body(hull);
    SceneObject& mast = Object("Mast", {0, 3.6f, 0}, &hull.Object());
    mast.AddComponent<BoxCollider>().size = {0.1f, 1, 0.1f};  // overlaps the hull: never a contact
    Frames(150);
    EXPECT_NEAR(hull.Object().Position().y, 0.1f, 0.02f);
    // The mast sits 0.6 above the hull in its frame; its collider follows within a step.
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({{0, 5, 0}, {0, -1, 0}}, 10, hit));
    EXPECT_EQ(hit.object, &mast);
    EXPECT_NEAR(hit.point.y, 0.1f + 0.6f + 0.5f, 0.03f);
    EXPECT_EQ(mast.GetComponent<BoxCollider>()->AttachedRigidbody(), hull.Object().GetComponent<Rigidbody>());
}

TEST_F(Bodies, ARigidBodyAddedLaterMakesAStaticColliderFall) {
    BoxCollider& box = Box("Box", {0, 3, 0}, Vec3(1));
    Frames(5);
    EXPECT_EQ(box.Object().Position().y, 3);
    Body(box);
    Frames(5);
    EXPECT_LT(box.Object().Position().y, 3);
}

}  // namespace
}  // namespace lk::test
