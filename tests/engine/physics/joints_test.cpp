// Hinges, fixed joints and cone-twist joints of the Simulation.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sim_fixture.h"

namespace lk::physics::testing {
namespace {

const float kDegree = std::numbers::pi_v<float> / 180;

class JointsTest : public SimFixture {
protected:
    // Where a point fixed to `body` (given in world terms at the body's pose `p0`, `q0`) is now.
    Vec3 Follow(BodyId body, Vec3 point, Vec3 p0, Quat q0) const {
        Vec3 p;
        Quat q;
        sim.GetPose(body, p, q);
        return p + q * (glm::inverse(q0) * (point - p0));
    }
    void NoGravity(BodyId body) {
        Dynamics d;
        d.useGravity = false;
        d.angularDrag = 0;
        sim.SetDynamics(body, d);
    }
};

TEST_F(JointsTest, HingeAngleIsThePositiveTurnAboutItsAxis) {
    const BodyId door = Dynamic(Box({1, 2, 0.1f}), {0.5f, 1, 0});
    JointDesc hinge;
    hinge.type = JointType::Hinge;
    hinge.a = door;
    hinge.anchor = {0, 1, 0};
    hinge.axis = kUp;
    const JointId joint = sim.AddJoint(hinge);
    ASSERT_TRUE(sim.HasJoint(joint));
    EXPECT_NEAR(sim.HingeAngle(joint), 0, 1e-5f);
    // Turned 30° about +Y around the hinge line: +Z towards +X, as a positive yaw does.
    const Quat turn = glm::angleAxis(30 * kDegree, kUp);
    sim.Teleport(door, Vec3(0, 1, 0) + turn * Vec3(0.5f, 0, 0), turn);
    EXPECT_NEAR(sim.HingeAngle(joint), 30 * kDegree, 1e-4f);
}

TEST_F(JointsTest, HingeLimitsHoldTheDoor) {
    const BodyId door = Dynamic(Box({1, 2, 0.1f}), {0.5f, 1, 0});
    NoGravity(door);
    JointDesc hinge;
    hinge.type = JointType::Hinge;
    hinge.a = door;
    hinge.anchor = {0, 1, 0};
    hinge.axis = kUp;
    hinge.useLimits = true;
    hinge.minAngle = 0;
    hinge.maxAngle = 90 * kDegree;
    const JointId joint = sim.AddJoint(hinge);
    for (float spin : {3.0f, -3.0f}) {
        sim.SetAngularVelocity(door, kUp * spin);
        float lowest = 10, highest = -10;
        for (int i = 0; i < 100; ++i) {
            sim.Step(kStep);
            lowest = std::min(lowest, sim.HingeAngle(joint));
            highest = std::max(highest, sim.HingeAngle(joint));
            // The hinge line stays put: the door's edge at the anchor does not wander.
            EXPECT_LT(glm::length(Follow(door, {0, 1, 0}, {0.5f, 1, 0}, Quat(1, 0, 0, 0)) - Vec3(0, 1, 0)),
                      0.02f);
        }
        EXPECT_GT(lowest, -3 * kDegree) << spin;
        EXPECT_LT(highest, 93 * kDegree) << spin;
        if (spin > 0) {
            EXPECT_GT(highest, 80 * kDegree);  // 3 rad/s reaches the stop within 2 s
        }
    }
}

TEST_F(JointsTest, FixedJointKeepsTheRelativePose) {
    Floor();
    const BodyId a = Dynamic(Box(Vec3(0.5f)), {0, 2, 0});
    const BodyId b = Dynamic(Box(Vec3(0.5f)), {0.5f, 2.3f, 0});
    JointDesc fixed;
    fixed.type = JointType::Fixed;
    fixed.a = a;
    fixed.b = b;
    fixed.anchor = {0.25f, 2.15f, 0};
    sim.AddJoint(fixed);
    sim.SetAngularVelocity(a, {0, 0, 4});
    Run(150);
    // b's centre, carried in a's frame from the start, is where b is.
    EXPECT_LT(glm::length(Follow(a, {0.5f, 2.3f, 0}, {0, 2, 0}, Quat(1, 0, 0, 0)) - PositionOf(b)), 0.02f);
    EXPECT_LT(PositionOf(a).y, 1);  // they fell together
}

TEST_F(JointsTest, SwingLimitsApplyAboutTheirOwnAxes) {
    struct Case {
        Vec3 spin;
        float limit;  // degrees the twist axis may lean
    };
    for (const Case c : {Case{{0, 3, 0}, 10}, Case{{0, 0, 3}, 60}}) {
        Simulation fresh;
        BodyDesc arm;
        arm.shape = Box({1, 0.2f, 0.2f});
        arm.position = {0.5f, 0, 0};
        arm.motion = Motion::Dynamic;
        arm.dynamics.useGravity = false;
        arm.dynamics.angularDrag = 0;
        const BodyId body = fresh.AddBody(arm);
        JointDesc cone;
        cone.type = JointType::ConeTwist;
        cone.a = body;
        cone.axis = kRight;
        cone.swingAxis = kUp;
        cone.swing1 = 10 * kDegree;  // about swingAxis (Y)
        cone.swing2 = 60 * kDegree;  // about the third axis (Z)
        cone.twist = 5 * kDegree;
        fresh.AddJoint(cone);
        fresh.SetAngularVelocity(body, c.spin);
        float lean = 0;
        for (int i = 0; i < 100; ++i) {
            fresh.Step(kStep);
            Vec3 p;
            Quat q;
            fresh.GetPose(body, p, q);
            lean = std::max(lean, std::acos(std::clamp(glm::dot(q * kRight, kRight), -1.0f, 1.0f)) / kDegree);
        }
        EXPECT_LT(lean, c.limit + 5) << c.spin.y;
        EXPECT_GT(lean, c.limit * 0.7f) << c.spin.y;
    }
}

TEST_F(JointsTest, RagdollFallsRestsAndGetsUp) {
    Floor();
    // Three parts stacked upright, joined at their ends: a leg, a body and a head.
    const Vec3 centres[] = {{0, 0.5f, 0}, {0, 1.5f, 0}, {0, 2.3f, 0}};
    const Vec3 sizes[] = {{0.3f, 1, 0.3f}, {0.5f, 1, 0.3f}, {0.3f, 0.6f, 0.3f}};
    const Vec3 anchors[] = {{0, 1, 0}, {0, 2, 0}};
    BodyId parts[3];
    for (int i = 0; i < 3; ++i)
        parts[i] = Add(Box(sizes[i]), centres[i], {Motion::Kinematic});
    for (int i = 0; i < 2; ++i) {
        JointDesc cone;
        cone.type = JointType::ConeTwist;
        cone.a = parts[i + 1];
        cone.b = parts[i];
        cone.anchor = anchors[i];
        cone.axis = kUp;
        cone.swingAxis = kRight;
        cone.swing1 = cone.swing2 = 40 * kDegree;
        cone.twist = 10 * kDegree;
        ASSERT_FALSE(sim.AddJoint(cone).IsNone());
    }
    for (int round = 0; round < 2; ++round) {
        // Knocked over: every part dynamic, a push on the body.
        for (BodyId p : parts)
            sim.SetKind(p, Motion::Dynamic, false, 0, 0);
        sim.ApplyImpulse(parts[1], {1.5f, 0, 0});
        Run(200);
        EXPECT_LT(PositionOf(parts[2]).y, 1.2f) << "the head came down, round " << round;
        for (int i = 0; i < 2; ++i) {
            const Vec3 upper = Follow(parts[i + 1], anchors[i], centres[i + 1], Quat(1, 0, 0, 0));
            const Vec3 lower = Follow(parts[i], anchors[i], centres[i], Quat(1, 0, 0, 0));
            EXPECT_LT(glm::length(upper - lower), 0.03f) << "joint " << i << " came apart";
        }
        // Getting up: kinematic again and put back where the animation wants them; they stay.
        for (int i = 0; i < 3; ++i) {
            sim.SetKind(parts[i], Motion::Kinematic, false, 0, 0);
            sim.Teleport(parts[i], centres[i], Quat(1, 0, 0, 0));
        }
        Run(25);
        for (int i = 0; i < 3; ++i)
            EXPECT_LT(glm::length(PositionOf(parts[i]) - centres[i]), 1e-4f);
    }
}

TEST_F(JointsTest, JointsGoWithTheirBodies) {
    const BodyId a = Dynamic(Box(Vec3(1)), {0, 0, 0});
    const BodyId b = Dynamic(Box(Vec3(1)), {1, 0, 0});
    JointDesc fixed;
    fixed.a = a;
    fixed.b = b;
    const JointId joint = sim.AddJoint(fixed);
    ASSERT_TRUE(sim.HasJoint(joint));
    sim.RemoveBody(b);
    EXPECT_FALSE(sim.HasJoint(joint));
    fixed.b = b;  // stale
    EXPECT_TRUE(sim.AddJoint(fixed).IsNone());
    fixed.b = a;  // to itself
    EXPECT_TRUE(sim.AddJoint(fixed).IsNone());
    Run(1);
}

}  // namespace
}  // namespace lk::physics::testing
