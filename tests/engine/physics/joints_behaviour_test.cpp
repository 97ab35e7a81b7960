// Joints through scene objects: a door on a limited hinge, a joint waiting for its body, and a
// ragdoll of parts in a hierarchy that falls and gets up again.

#include <gtest/gtest.h>

#include "world_fixture.h"

namespace lk::test {
namespace {

using JointBehaviours = PhysicsWorld;

TEST_F(JointBehaviours, ADoorSwingsWithinItsLimits) {
    BoxCollider& door = Box("Door", {0.5f, 1, 0}, {1, 2, 0.1f});
    Rigidbody& body = Body(door);
    body.useGravity = false;
    HingeJoint& hinge = door.Object().AddComponent<HingeJoint>();
    hinge.anchor = {-0.5f, 0, 0};  // its left edge, at world (0, 1, 0)
    hinge.axis = kUp;
    hinge.useLimits = true;
    hinge.maxLimit = 90;
    Frames(1);  // fields set after AddComponent: the joint is made again at the next step
    EXPECT_NEAR(hinge.Angle(), 0, 1e-3f);
    for (float push : {4.0f, -4.0f}) {
        body.AddTorque(kUp * push, ForceMode::VelocityChange);
        float highest = -180, lowest = 180;
        for (int i = 0; i < 100; ++i) {
            Frames(1);
            highest = std::max(highest, hinge.Angle());
            lowest = std::min(lowest, hinge.Angle());
        }
        EXPECT_GT(lowest, -3) << push;
        EXPECT_LT(highest, 93) << push;
        EXPECT_NEAR(glm::length(door.Object().TransformPoint(hinge.anchor) - Vec3(0, 1, 0)), 0, 0.02f);
    }
}

TEST_F(JointBehaviours, AJointWaitsForItsConnectedBody) {
    BoxCollider& hook = Box("Hook", {0, 5, 0}, Vec3(0.2f));
    Body(hook, true);
    hook.Object().SetActive(false);
    BoxCollider& lamp = Box("Lamp", {0, 4.5f, 0}, Vec3(0.3f));
    Body(lamp);
    FixedJoint& joint = lamp.Object().AddComponent<FixedJoint>();
    joint.connectedBody = hook.Object().GetComponent<Rigidbody>();
    Frames(10);
    EXPECT_LT(lamp.Object().Position().y, 4.4f) << "nothing to hang from yet";
    lamp.Object().SetPosition({0, 4.5f, 0});
    lamp.Object().GetComponent<Rigidbody>()->SetVelocity(Vec3(0));
    hook.Object().SetActive(true);
    Frames(50);
    EXPECT_NEAR(lamp.Object().Position().y, 4.5f, 0.02f);
}

TEST_F(JointBehaviours, ARagdollFallsAndGetsUp) {
    Floor();
    // Hips, then a spine and a head below them in the hierarchy, each a kinematic trigger part
    // while animated, joined to the part above by a cone-twist joint.
    struct Part {
        const char* name;
        Vec3 local, size, anchor;
    };
    const Part parts[] = {
        {"Hips", {0, 1, 0}, {0.4f, 0.3f, 0.3f}, Vec3(0)},
        {"Spine", {0, 0.45f, 0}, {0.4f, 0.6f, 0.3f}, {0, -0.3f, 0}},
        {"Head", {0, 0.5f, 0}, {0.25f, 0.3f, 0.25f}, {0, -0.15f, 0}},
    };
    SceneObject* objects[3] = {};
    for (int i = 0; i < 3; ++i) {
        SceneObject& o = world.CreateObject(parts[i].name, i ? objects[i - 1] : nullptr);
        o.SetLocalPosition(parts[i].local);
        BoxCollider& box = o.AddComponent<BoxCollider>();
        box.size = parts[i].size;
        box.isTrigger = true;
        o.AddComponent<Rigidbody>().isKinematic = true;
        if (i > 0) {
            ConeTwistJoint& joint = o.AddComponent<ConeTwistJoint>();
            joint.connectedBody = objects[i - 1]->GetComponent<Rigidbody>();
            joint.anchor = parts[i].anchor;
            joint.axis = kUp;
            joint.swingAxis = kRight;
        }
        objects[i] = &o;
    }
    Frames(2);
    for (int round = 0; round < 2; ++round) {
        for (SceneObject* o : objects) {  // stunned: as the knockout does it
            o->GetComponent<BoxCollider>()->isTrigger = false;
            Rigidbody& body = *o->GetComponent<Rigidbody>();
            body.isKinematic = false;
            body.drag = 2;
            body.angularDrag = 5;
        }
        objects[1]->GetComponent<Rigidbody>()->AddImpulse({2, 0, 0});
        Frames(150);
        EXPECT_LT(objects[2]->Position().y, 0.6f) << "round " << round;
        for (int i = 1; i < 3; ++i) {
            // Each joint's anchor, carried by the part and by the part above, is still one point.
            const Vec3 own = objects[i]->TransformPoint(parts[i].anchor);
            const Vec3 rest = objects[i - 1]->TransformPoint(parts[i].local + parts[i].anchor);
            EXPECT_LT(glm::length(own - rest), 0.05f) << parts[i].name << " came off, round " << round;
        }
        for (int i = 0; i < 3; ++i) {  // getting up: kinematic triggers, posed by the animation
            objects[i]->GetComponent<BoxCollider>()->isTrigger = true;
            objects[i]->GetComponent<Rigidbody>()->isKinematic = true;
            objects[i]->SetLocalPosition(parts[i].local);
            objects[i]->SetLocalRotation(Quat(1, 0, 0, 0));
        }
        Frames(20);
        EXPECT_LT(glm::length(objects[2]->Position() - Vec3(0, 1.95f, 0)), 1e-4f) << "round " << round;
    }
}

}  // namespace
}  // namespace lk::test
