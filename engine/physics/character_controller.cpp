// The character controller behaviour: a capsule moved by the character motor.

#include "engine/physics/character_motor.h"
#include "engine/physics/service.h"

namespace lk {

// Gives the character motor a scene-side owner. The behaviour's fields describe an upright
// capsule, and Move brings the simulation up to date with them, runs the sweep, then writes the
// outcome to the scene object, the body and the controller. The grounded result is kept because
// the next Move passes it to the motor, which steps up only from the ground.
LK_REGISTER_BEHAVIOUR(CharacterController)

static_assert(uint8_t(CollisionFlags::Sides) == physics::kTouchedSides &&
              uint8_t(CollisionFlags::Above) == physics::kTouchedAbove &&
              uint8_t(CollisionFlags::Below) == physics::kTouchedBelow);

void CharacterController::Reflect(FieldVisitor& v) {
    v.Editor("height", height);
    v.Editor("radius", radius);
    v.Editor("center", center);
    v.Editor("stepOffset", stepOffset);
    v.Editor("slopeLimit", slopeLimit);
    v.Editor("skinWidth", skinWidth);
}

void CharacterController::DescribeShape(physics::ShapeDesc& shape) const {
    shape.type = physics::ShapeType::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.axis = 1;
}

CollisionFlags CharacterController::Move(Vec3 displacement) {
    // Returning here leaves flags_ and grounded_ as the last completed move set them.
    if (!link_ || !IsActiveAndEnabled())
        return CollisionFlags::None;
    return GetWorld().GetService<Physics>().impl_->Move(*this, displacement);
}

CollisionFlags Physics::Impl::Move(CharacterController& controller, Vec3 displacement) {
    physics::ColliderLink& link = *controller.link_;
    Sync(link);  // this frame's height, radius and centre, and a teleport of its object
    const physics::ScaledShape shape = physics::ApplyScale(link.applied.shape, link.applied.scale);
    physics::CharacterSettings settings;
    settings.capsule = {shape.radius, shape.halfLength};
    settings.stepOffset = controller.stepOffset;
    settings.slopeLimit = controller.slopeLimit;
    // The motor stops its sweeps a skin short of what they hit, so a skin of 0 is raised to 0.001
    // to keep a gap.
    settings.skinWidth = std::max(controller.skinWidth, 0.001f);
    Vec3 from;
    Quat upright;
    PoseOf(link, from, upright);
    const physics::CharacterMove move =
        physics::MoveCharacter(sim, link.body, settings, from, displacement, controller.grounded_);
    SceneObject& object = controller.Object();
    // Applies the change in centre, not the centre itself, since the capsule may sit off the
    // object's origin: from y 1 to 1.3 raises the object by 0.3.
    object.SetPosition(object.Position() + (move.center - from));
    sim.Teleport(link.body, move.center, upright);
    // Read after SetPosition, so the link holds the revision that this move produced.
    link.revision = object.TransformRevision();
    controller.grounded_ = move.grounded;
    controller.flags_ = CollisionFlags(move.touched);
    return controller.flags_;
}

}  // namespace lk
