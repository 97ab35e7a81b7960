/*
 * Gives each test its own Simulation, since gtest builds a new fixture object per test. Shapes
 * come from the small builders, go in through Add, and time passes only when a test steps it,
 * through Run, RunUntil or the simulation itself.
 */
#pragma once
// A headless Bullet world with helpers to place shapes, for the tests of the plain layer.

#include <gtest/gtest.h>

#include "engine/physics/simulation.h"

namespace lk::physics::testing {

inline constexpr float kStep = 0.02f;  // the core's fixed step
// Used for expected values; changing it here doesn't change the simulation's gravity.
inline constexpr float kGravity = 9.81f;

// Takes full side lengths, not half extents.
inline ShapeDesc Box(Vec3 size) {
    ShapeDesc s;
    s.type = ShapeType::Box;
    s.size = size;
    return s;
}
inline ShapeDesc Ball(float radius) {
    ShapeDesc s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    return s;
}
// The height includes both caps, and axis 0, 1 or 2 is X, Y or Z.
inline ShapeDesc Pill(float radius, float height, int axis = 1) {
    ShapeDesc s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    return s;
}

// An aggregate filled by position, as in {Motion::Static, true, 4}, so reordering the fields
// changes what the tests ask for.
struct Placement {
    Motion motion = Motion::Static;
    bool trigger = false;
    int layer = 0;
    Quat rotation{1, 0, 0, 0};
};

class SimFixture : public ::testing::Test {
protected:
    BodyId Add(const ShapeDesc& shape, Vec3 position, Placement how = {}) {
        BodyDesc d;
        d.shape = shape;
        d.position = position;
        d.rotation = how.rotation;
        d.motion = how.motion;
        d.isTrigger = how.trigger;
        d.layer = how.layer;
        return sim.AddBody(d);
    }
    BodyId Dynamic(const ShapeDesc& shape, Vec3 position) { return Add(shape, position, {Motion::Dynamic}); }
    /// A 40 by 40 slab whose top face is y = 0.
    BodyId Floor(int layer = 0) {
        return Add(Box({40, 1, 40}), {0, -0.5f, 0}, {Motion::Static, false, layer});
    }
    // Ask only about a body still in the simulation: p has no value of its own before GetPose
    // fills it.
    Vec3 PositionOf(BodyId body) const {
        Vec3 p;
        Quat q;
        sim.GetPose(body, p, q);
        return p;
    }
    Quat RotationOf(BodyId body) const {
        Vec3 p;
        Quat q;
        sim.GetPose(body, p, q);
        return q;
    }
    void Run(int steps) {
        for (int i = 0; i < steps; ++i)
            sim.Step(kStep);
    }
    /// Steps until `done` holds, at most `limit` steps; returns the steps taken, or -1.
    template <class Done>
    int RunUntil(int limit, Done done) {
        // The condition is tested after a step, so one that already holds still costs a step and
        // returns 1. Success is thus above 0.
        for (int i = 1; i <= limit; ++i) {
            sim.Step(kStep);
            if (done())
                return i;
        }
        return -1;
    }
    // Accepts the pair in either order, and trigger pairs as well as solid ones.
    bool Touching(BodyId a, BodyId b) const {
        for (const ContactPair& p : sim.Contacts())
            if ((p.a == a && p.b == b) || (p.a == b && p.b == a))
                return true;
        return false;
    }

    Simulation sim;
};

}  // namespace lk::physics::testing
