// Joints between bodies of the Simulation, framed in world terms when they are made.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/simulation_internal.h"

namespace lk::physics {
namespace {

Vec3 Perpendicular(Vec3 axis) {
    const Vec3 helper = std::abs(axis.x) < 0.9f ? kRight : kUp;
    return glm::normalize(glm::cross(axis, helper));
}

// An orthonormal basis whose columns are (primary, secondary made perpendicular, their cross).
btMatrix3x3 Basis(Vec3 primary, Vec3 secondary) {
    const Vec3 x = glm::normalize(primary);
    Vec3 y = secondary - x * glm::dot(secondary, x);
    y = glm::dot(y, y) > 1e-8f ? glm::normalize(y) : Perpendicular(x);
    const Vec3 z = glm::cross(x, y);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

std::unique_ptr<btTypedConstraint> MakeConstraint(const JointDesc& d, btRigidBody& a, btRigidBody& b) {
    const btVector3 anchor = ToBt(d.anchor);
    switch (d.type) {
        case JointType::Hinge: {
            // Bullet's hinge turns about the frame's Z axis.
            const Vec3 u = Perpendicular(glm::normalize(d.axis));
            const btTransform frame(Basis(u, glm::cross(glm::normalize(d.axis), u)), anchor);
            auto hinge = std::make_unique<btHingeConstraint>(a, b, a.getWorldTransform().inverse() * frame,
                                                             b.getWorldTransform().inverse() * frame);
            // Bullet's hinge angle is the positive turn of `a` about the axis, as ours is.
            if (d.useLimits)
                hinge->setLimit(std::min(d.minAngle, d.maxAngle), std::max(d.minAngle, d.maxAngle));
            return hinge;
        }
        case JointType::Fixed: {
            const btTransform frame(btMatrix3x3::getIdentity(), anchor);
            return std::make_unique<btFixedConstraint>(a, b, a.getWorldTransform().inverse() * frame,
                                                       b.getWorldTransform().inverse() * frame);
        }
        case JointType::ConeTwist: {
            // Twist about the frame's X axis; Bullet's first swing span turns about Z, its second about Y.
            const btTransform frame(Basis(d.axis, d.swingAxis), anchor);
            auto cone = std::make_unique<btConeTwistConstraint>(a, b, a.getWorldTransform().inverse() * frame,
                                                                b.getWorldTransform().inverse() * frame);
            cone->setLimit(d.swing2, d.swing1, d.twist);
            return cone;
        }
    }
    return nullptr;
}

}  // namespace

JointId Simulation::AddJoint(const JointDesc& desc) {
    Body* a = bodies_.Find(desc.a);
    Body* b = desc.b.IsNone() ? nullptr : bodies_.Find(desc.b);
    if (!a || (!desc.b.IsNone() && !b) || a == b || glm::dot(desc.axis, desc.axis) <= 0)
        return {};
    auto joint = std::make_unique<Joint>();
    joint->desc = desc;
    joint->constraint = MakeConstraint(desc, *a->rigid, b ? *b->rigid : btTypedConstraint::getFixedBody());
    // Linked bodies never collide: a ragdoll's parts overlap at their joints.
    bullet_->world->addConstraint(joint->constraint.get(), true);
    a->rigid->activate(true);
    if (b)
        b->rigid->activate(true);
    return joints_.Add(std::move(joint));
}

void Simulation::RemoveJoint(JointId id) {
    Joint* joint = joints_.Find(id);
    if (!joint)
        return;
    bullet_->world->removeConstraint(joint->constraint.get());
    for (BodyId side : {joint->desc.a, joint->desc.b})
        if (Body* body = bodies_.Find(side))
            body->rigid->activate(true);
    joints_.Take(id);
}

bool Simulation::HasJoint(JointId joint) const {
    return joints_.Find(joint) != nullptr;
}

float Simulation::HingeAngle(JointId id) const {
    const Joint* joint = joints_.Find(id);
    if (!joint || joint->desc.type != JointType::Hinge)
        return 0;
    return static_cast<btHingeConstraint&>(*joint->constraint).getHingeAngle();
}

}  // namespace lk::physics
