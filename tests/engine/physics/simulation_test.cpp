/*
 * Runs small scenes through the Simulation and compares the outcome with motion worked out by
 * hand. The tests step at a fixed 0.02 s, so a count of steps is also a time: 50 steps are one
 * second. They cover how bodies move under forces, drag and frozen axes, how the kinds of motion
 * differ and can be switched, and what stays valid when a body is removed or gets another shape.
 * Expected numbers rely on that step and on a new body's defaults, gravity without drag.
 */
#include "engine/physics/simulation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sim_fixture.h"

namespace lk::physics::testing {
namespace {

using SimulationTest = SimFixture;

// 1275 is 50·51/2, from updating velocity before position. Moving first would give 50·49/2 = 1225
// and end 0.196 higher, far outside the tolerance.
TEST_F(SimulationTest, FreeFallIsSemiImplicitEuler) {
    const BodyId ball = Dynamic(Ball(0.5f), {0, 10, 0});
    Run(50);
    // v_k = −g·dt·k and y_k = y_0 − g·dt²·k(k+1)/2: after 50 steps 9.81·0.0004·1275 = 5.0031 lower.
    EXPECT_NEAR(PositionOf(ball).y, 10 - kGravity * kStep * kStep * 1275, 1e-3f);
    EXPECT_NEAR(sim.Velocity(ball).y, -kGravity * kStep * 50, 1e-3f);
}

// Bullet limits damping to 0..1, the share of speed lost per second, so a drag of 3 can't be
// passed on as it is. The matching damping is 1 − e^(−drag), about 0.95 for 3.
TEST_F(SimulationTest, DragIsADecayRatePerSecond) {
    for (float drag : {0.5f, 1.0f, 3.0f}) {
        const BodyId ball = Dynamic(Ball(0.5f), {0, 0, 0});
        Dynamics d;
        d.useGravity = false;
        d.drag = drag;
        d.angularDrag = drag;
        sim.SetDynamics(ball, d);
        sim.SetVelocity(ball, {4, 0, 0});
        sim.SetAngularVelocity(ball, {0, 2, 0});
        Run(50);
        // Each step scales by (1 − damping)^dt = e^(−drag·dt); fifty of them by e^(−drag).
        EXPECT_NEAR(sim.Velocity(ball).x, 4 * std::exp(-drag), 1e-3f) << drag;
        EXPECT_NEAR(sim.AngularVelocity(ball).y, 2 * std::exp(-drag), 1e-3f) << drag;
        // Leaves the next ball alone in the world, since each starts at the same place.
        sim.RemoveBody(ball);
    }
}

TEST_F(SimulationTest, ForcesActForOneStepAndImpulsesAtOnce) {
    const BodyId box = Dynamic(Box(Vec3(1)), {0, 0, 0});
    Dynamics d;
    d.mass = 2;
    d.useGravity = false;
    d.angularDrag = 0;
    sim.SetDynamics(box, d);
    sim.AddForce(box, {10, 0, 0});
    sim.AddForce(box, {10, 0, 0});  // piles up: 20 N
    Run(1);
    // Δv = F/m·dt = 20/2·0.02 = 0.2, and Bullet clears the force after the step.
    EXPECT_NEAR(sim.Velocity(box).x, 0.2f, 1e-5f);
    Run(1);
    // Had the force lasted into this step, the speed would be 0.4.
    EXPECT_NEAR(sim.Velocity(box).x, 0.2f, 1e-5f);
    sim.ApplyImpulse(box, {0, 0, 4});  // Δv = J/m = 2, before any step
    EXPECT_NEAR(sim.Velocity(box).z, 2, 1e-5f);
    EXPECT_FLOAT_EQ(sim.Mass(box), 2);
}

TEST_F(SimulationTest, FrozenAxesDoNotMove) {
    const BodyId box = Dynamic(Box(Vec3(1)), {0, 5, 0});
    Dynamics d;
    d.linearFactor = {0, 1, 1};
    d.angularFactor = Vec3(0);
    sim.SetDynamics(box, d);
    // The speed is set outright, so the frozen axis must hold against more than forces: 20 steps
    // at 3 units per second would carry the box 1.2 along X.
    sim.SetVelocity(box, {3, 0, 0});
    sim.AddTorque(box, {0, 50, 0});
    Run(20);
    EXPECT_FLOAT_EQ(PositionOf(box).x, 0);
    EXPECT_LT(PositionOf(box).y, 5);  // gravity still pulls along Y
    // The dot product with the identity is the cosine of half the turn, so 1 means the torque
    // turned nothing.
    EXPECT_NEAR(glm::dot(RotationOf(box), Quat(1, 0, 0, 0)), 1, 1e-6f);
}

TEST_F(SimulationTest, DroppedBoxComesToRestAndSleeps) {
    Floor();
    const BodyId box = Dynamic(Box(Vec3(0.5f)), {0, 2, 0});
    const int steps = RunUntil(250, [&] { return sim.IsSleeping(box); });
    // RunUntil gives −1 when 250 steps, 5 s, weren't enough.
    ASSERT_GT(steps, 0) << "still awake after 5 s";
    EXPECT_NEAR(PositionOf(box).y, 0.25f, 0.01f);  // half its height above the floor
    EXPECT_LT(glm::length(sim.Velocity(box)), 1e-3f);
    // Waking takes effect at once, with no step in between.
    sim.SetSleeping(box, false);
    EXPECT_FALSE(sim.IsSleeping(box));
}

TEST_F(SimulationTest, KinematicBodyGetsVelocityFromMovesNotFromTeleports) {
    const BodyId kinematic = Add(Box(Vec3(1)), {0, 0, 0}, {Motion::Kinematic});
    sim.MoveTo(kinematic, {0.1f, 0, 0}, Quat(1, 0, 0, 0));
    Run(1);
    EXPECT_NEAR(sim.Velocity(kinematic).x, 0.1f / kStep, 1e-3f);  // 5 m/s
    // Counted as a move, this jump of 6.9 in one step would read as 345 m/s.
    sim.Teleport(kinematic, {7, 0, 0}, Quat(1, 0, 0, 0));
    Run(1);
    EXPECT_NEAR(glm::length(sim.Velocity(kinematic)), 0, 1e-4f);
    EXPECT_FLOAT_EQ(PositionOf(kinematic).x, 7);
}

TEST_F(SimulationTest, KinematicBodyPushesDynamicOnes) {
    Floor();
    const BodyId pusher = Add(Box({1, 1, 1}), {-1.5f, 0.5f, 0}, {Motion::Kinematic});
    const BodyId crate = Dynamic(Box({1, 1, 1}), {0, 0.5f, 0});
    for (int i = 1; i <= 50; ++i) {
        // The target is renewed before each step, 0.02 further, which makes a steady 1 m/s. The
        // faces start 0.5 apart, so the pusher meets the crate after about 25 steps.
        sim.MoveTo(pusher, {-1.5f + 0.02f * float(i), 0.5f, 0}, Quat(1, 0, 0, 0));
        sim.Step(kStep);
    }
    // The pusher's front face ends at −1.5 + 1 + 0.5 = 0; the crate is pushed ahead of it.
    EXPECT_GT(PositionOf(crate).x, 0.4f);
}

TEST_F(SimulationTest, SwitchingKindKeepsPlaceAndVelocity) {
    const BodyId floor = Floor();
    const BodyId item = Dynamic(Box(Vec3(0.4f)), {0, 3, 0});
    Run(10);
    const Vec3 place = PositionOf(item);
    // Read before the switch, because the drop below hands this speed back through SetVelocity.
    const float falling = sim.Velocity(item).y;
    sim.SetKind(item, Motion::Kinematic, true, 0, 0);  // picked up: kinematic trigger
    EXPECT_EQ(PositionOf(item), place);
    // Gravity has ten steps to act, yet the kinematic body must hang exactly where it was.
    Run(10);
    EXPECT_EQ(PositionOf(item), place);
    sim.SetKind(item, Motion::Dynamic, false, 0, 0);  // dropped
    sim.SetVelocity(item, {0, falling, 0});
    EXPECT_EQ(PositionOf(item), place);
    Run(1);
    // Ten steps of falling gave about −1.96, so one step at nine tenths of that covers 0.035. A
    // start from rest would cover just 0.004, which tells a kept speed from a lost one.
    EXPECT_LT(PositionOf(item).y, place.y + falling * kStep * 0.9f);
    ASSERT_GT(RunUntil(200, [&] { return Touching(item, floor); }), 0);
    Run(50);
    EXPECT_NEAR(PositionOf(item).y, 0.2f, 0.01f);  // rests on the floor
}

TEST_F(SimulationTest, DynamicTriggerFallsThroughTheFloor) {
    const BodyId floor = Floor();
    const BodyId ghost = Add(Ball(0.3f), {0, 1, 0}, {Motion::Dynamic, true});
    // A trigger still reports its contact with the floor although nothing holds it up.
    ASSERT_GT(RunUntil(100, [&] { return Touching(ghost, floor); }), 0);
    Run(60);
    // Below the underside of the slab, which spans −1 to 0; a solid ball would rest at 0.3.
    EXPECT_LT(PositionOf(ghost).y, -1);
    EXPECT_FALSE(Touching(ghost, floor));
}

TEST_F(SimulationTest, MeshBodiesNeverFly) {
    ShapeDesc mesh;
    mesh.type = ShapeType::Mesh;
    mesh.mesh = FindPrimitiveMesh("box");
    const BodyId body = Dynamic(mesh, {0, 4, 0});
    Run(20);
    // Free fall would have taken it about 0.82 down in 20 steps.
    EXPECT_EQ(PositionOf(body), Vec3(0, 4, 0));
    // Desc tells what was requested, so it can't be used to find out how a mesh body is really
    // simulated.
    EXPECT_EQ(sim.Desc(body).motion, Motion::Dynamic);  // as asked; simulated as kinematic
}

TEST_F(SimulationTest, RemovedBodiesGoStale) {
    const BodyId a = Dynamic(Ball(0.5f), {0, 0, 0});
    sim.RemoveBody(a);
    EXPECT_FALSE(sim.Contains(a));
    const BodyId b = Dynamic(Ball(0.5f), {0, 0, 0});
    // Both ids share an index, so comparing indices alone would take the old id for the new body.
    EXPECT_EQ(b.index, a.index);  // the slot is reused under a new generation
    EXPECT_FALSE(sim.Contains(a));
    EXPECT_TRUE(sim.Contains(b));
    EXPECT_NE(sim.Serial(b), 0u);
}

TEST_F(SimulationTest, ShapeChangesKeepTheObjectsPose) {
    ShapeDesc offset = Box(Vec3(1));
    offset.center = {0, 1, 0};
    const BodyId body = Add(offset, {2, 0, 0}, {Motion::Kinematic});
    ShapeDesc bigger = offset;
    bigger.size = Vec3(2);
    // Scale 2 along Y doubles the centre offset to 2 and makes the half height 2·2/2 = 2. The
    // offset belongs to the shape and must not leak into the pose.
    sim.SetShape(body, bigger, {1, 2, 1});
    EXPECT_EQ(PositionOf(body), Vec3(2, 0, 0));
    // The box now spans y 2·(1 ± 1) = 0..4 above the object: a ray down from 5 meets its top at 4.
    QueryHit hit;
    // No step has run since the change, so queries must see the new shape straight away.
    ASSERT_TRUE(sim.Raycast({2, 5, 0}, {0, -1, 0}, 10, {}, hit));
    EXPECT_NEAR(hit.point.y, 4, 1e-4f);
}

}  // namespace
}  // namespace lk::physics::testing
