// The joint behaviours: made in the simulation once both bodies are there, gone with either.

#include "engine/physics/service.h"

namespace lk {

using physics::JointLink;

LK_REGISTER_BEHAVIOUR(HingeJoint)
LK_REGISTER_BEHAVIOUR(FixedJoint)
LK_REGISTER_BEHAVIOUR(ConeTwistJoint)

void Joint::Reflect(FieldVisitor& v) {
    v.Editor("connectedBody", connectedBody);
    v.Editor("anchor", anchor);
    v.Editor("axis", axis);
}

// Adding makes the link at once but not necessarily the joint: BuildJoint gives up while a body is
// absent, and SyncAll tries again on each pass.
void Joint::OnEnable() {
    GetWorld().GetService<Physics>().impl_->AddJoint(*this);
}

// Uses the lookup that may return null: with no physics service there is no link to take out.
void Joint::OnDisable() {
    if (Physics* physics = GetWorld().FindService<Physics>())
        physics->impl_->RemoveJoint(*this);
}

void HingeJoint::Reflect(FieldVisitor& v) {
    Joint::Reflect(v);
    v.Editor("useLimits", useLimits);
    v.Editor("minLimit", minLimit);
    v.Editor("maxLimit", maxLimit);
}

// Limits are authored in degrees and handed over in radians: a maxLimit of 90 goes in as about
// 1.571.
void HingeJoint::DescribeJoint(physics::JointDesc& joint) const {
    joint.type = physics::JointType::Hinge;
    joint.useLimits = useLimits;
    joint.minAngle = glm::radians(minLimit);
    joint.maxAngle = glm::radians(maxLimit);
}

// In degrees, like the limits. Without a service or a link the answer is 0, which a caller cannot
// tell from a hinge standing at angle zero.
float HingeJoint::Angle() const {
    Physics* physics = GetWorld().FindService<Physics>();
    return physics && link_ ? glm::degrees(physics->impl_->sim.HingeAngle(link_->id)) : 0.0f;
}

void FixedJoint::DescribeJoint(physics::JointDesc& joint) const {
    joint.type = physics::JointType::Fixed;
}

void ConeTwistJoint::Reflect(FieldVisitor& v) {
    Joint::Reflect(v);
    v.Editor("swingAxis", swingAxis);
    v.Editor("swingLimit1", swingLimit1);
    v.Editor("swingLimit2", swingLimit2);
    v.Editor("twistLimit", twistLimit);
}

// swingAxis goes out in the object's own frame; BuildJoint turns it to world space only after
// comparing fields, so turning the object does not count as a change.
void ConeTwistJoint::DescribeJoint(physics::JointDesc& joint) const {
    joint.type = physics::JointType::ConeTwist;
    joint.swingAxis = swingAxis;
    joint.swing1 = glm::radians(swingLimit1);
    joint.swing2 = glm::radians(swingLimit2);
    joint.twist = glm::radians(twistLimit);
}

// The joints list owns the link and the joint keeps a bare pointer to it. A joint that already has
// a link is left alone, so there is one link per joint.
void Physics::Impl::AddJoint(Joint& joint) {
    if (joint.link_)
        return;
    auto link = std::make_unique<JointLink>();
    link->joint = &joint;
    joint.link_ = link.get();
    joints.push_back(std::move(link));
    BuildJoint(*joints.back());
}

void Physics::Impl::RemoveJoint(Joint& joint) {
    JointLink* link = joint.link_;
    if (!link)
        return;
    sim.RemoveJoint(link->id);
    joint.link_ = nullptr;
    // Only marks the link dead. Settle erases it, and not while busy is above zero, so a loop
    // walking the joints keeps valid entries. The link may be freed once Settle returns.
    link->joint = nullptr;
    Settle();
}

// Runs on adding and for every link in each SyncAll, so it must cost little when nothing changed
// and must be able to give up and be called again.
void Physics::Impl::BuildJoint(JointLink& link) {
    if (!link.joint)
        return;
    Joint& joint = *link.joint;
    physics::JointFields fields{joint.connectedBody.GetHandle(), joint.anchor, joint.axis, {}};
    joint.DescribeJoint(fields.kind);
    if (sim.HasJoint(link.id)) {
        if (fields == link.made)
            return;
        sim.RemoveJoint(link.id);  // its fields changed: made again from them below
    }
    // A body counts only if it is active and its simulated collider already has a link; otherwise
    // there is nothing in the simulation to attach to.
    auto bodyOf = [](const Rigidbody* body) -> physics::ColliderLink* {
        Collider* collider = body && body->IsActiveAndEnabled() ? body->SimulatedCollider() : nullptr;
        return collider ? collider->link_ : nullptr;
    };
    physics::ColliderLink* own = bodyOf(joint.GetComponent<Rigidbody>());
    if (!own)
        return;
    // Works on a copy: fields keeps the local swing axis for the next comparison while desc
    // receives the world one.
    physics::JointDesc desc = fields.kind;
    desc.a = own->body;
    // Never set: anchored to the world. Set but gone: no joint until it is back.
    if (fields.connected != Handle{}) {
        physics::ColliderLink* other = bodyOf(joint.connectedBody.Get());
        if (!other)
            return;
        desc.b = other->body;
    }
    const SceneObject& object = joint.Object();
    desc.anchor = object.TransformPoint(joint.anchor);
    desc.axis = object.TransformDirection(joint.axis);
    desc.swingAxis = object.TransformDirection(desc.swingAxis);
    link.id = sim.AddJoint(desc);
    link.made = fields;
}

}  // namespace lk
