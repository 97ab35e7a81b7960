// The rigid body behaviour: its fields go to its simulated collider's body at the next step;
// velocities, forces and sleep act on that body at once.

#include <numbers>

#include "engine/physics/service.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(Rigidbody)

void Rigidbody::Reflect(FieldVisitor& v) {
    v.Editor("mass", mass);
    v.Editor("drag", drag);
    v.Editor("angularDrag", angularDrag);
    v.Editor("useGravity", useGravity);
    v.Editor("isKinematic", isKinematic);
    v.Editor("constraints", constraints);
    v.Editor("collisionDetection", Choice(collisionDetection, kCollisionDetectionNames));
}

void Rigidbody::OnEnable() {
    GetWorld().GetService<Physics>().impl_->RigidbodyChanged(*this);
}

void Rigidbody::OnDisable() {
    if (Physics* physics = GetWorld().FindService<Physics>())
        physics->impl_->RigidbodyChanged(*this);
}

// The first usable collider in behaviour order carries the simulation; Desired makes the body's
// other colliders kinematic. Disabling the first hands the role to the next. Character controllers
// are passed over, as they have their own kind of motion.
Collider* Rigidbody::SimulatedCollider() const {
    for (const auto& b : Object().Behaviours()) {
        auto* collider = dynamic_cast<Collider*>(b.get());
        if (collider && collider->Enabled() && !collider->IsDestroyed() &&
            !dynamic_cast<CharacterController*>(collider)) {
            return collider;
        }
    }
    return nullptr;
}

void Physics::Impl::RigidbodyChanged(Rigidbody& body) {
    for (size_t i = 0; i < colliders.size(); ++i) {
        physics::ColliderLink& link = *colliders[i];
        if (!link.collider || !link.collider->IsActiveAndEnabled())
            continue;  // about to leave anyway
        if (!link.collider->Object().IsChildOf(body.Object()))
            continue;
        // Searched for here because Sync looks again only when the object has moved, and switching
        // a rigid body on or off moves nothing. Hearing follows, since it also depends on the
        // behaviours of the rigid body's object.
        link.rigidbody = link.collider->AttachedRigidbody();
        UpdateHearing(link);
        Sync(link);
    }
}

// Syncs first, so fields set a moment ago (isKinematic before a throw) hold for what follows.
physics::ColliderLink* Physics::Impl::SimulatedLink(const Rigidbody& body) {
    Collider* collider = body.IsActiveAndEnabled() ? body.SimulatedCollider() : nullptr;
    if (!collider || !collider->link_)
        return nullptr;
    // This also carries out a pending MovePosition or MoveRotation, so even reading a velocity can
    // start the move.
    Sync(*collider->link_);
    return collider->link_;
}

// Converts to false when there is no service, the body is inactive or it has no linked collider.
// Callers test it first: reads then give zero or false, and writes are dropped, not kept for
// later.
physics::BodyRef Rigidbody::Simulated() const {
    Physics* physics = GetWorld().FindService<Physics>();
    physics::ColliderLink* link = physics ? physics->impl_->SimulatedLink(*this) : nullptr;
    return link ? physics::BodyRef{&physics->impl_->sim, link->body} : physics::BodyRef{};
}

Vec3 Rigidbody::Velocity() const {
    const physics::BodyRef t = Simulated();
    return t ? t.sim->Velocity(t.body) : Vec3(0);
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    const physics::BodyRef t = Simulated();
    if (t)
        t.sim->SetVelocity(t.body, velocity);
}

Vec3 Rigidbody::AngularVelocity() const {
    const physics::BodyRef t = Simulated();
    return t ? t.sim->AngularVelocity(t.body) : Vec3(0);
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
    const physics::BodyRef t = Simulated();
    if (t)
        t.sim->SetAngularVelocity(t.body, velocity);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    const physics::BodyRef t = Simulated();
    if (!t)
        return;
    // The simulation's mass, already brought up to date by the sync in Simulated.
    const float m = t.sim->Mass(t.body);
    switch (mode) {
        case ForceMode::Force:
            return t.sim->AddForce(t.body, force);
        case ForceMode::Acceleration:
            // Multiplying by mass cancels the body's own: an acceleration of 3 on a mass of 2
            // becomes a force of 6.
            return t.sim->AddForce(t.body, force * m);
        case ForceMode::Impulse:
            return t.sim->ApplyImpulse(t.body, force);
        case ForceMode::VelocityChange:
            // Same idea for a sudden change: 5 units of velocity on a mass of 2 take an impulse of
            // 10.
            return t.sim->ApplyImpulse(t.body, force * m);
    }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    const physics::BodyRef t = Simulated();
    if (!t)
        return;
    switch (mode) {
        case ForceMode::Force:
            return t.sim->AddTorque(t.body, torque);
        case ForceMode::Impulse:
            return t.sim->ApplyTorqueImpulse(t.body, torque);
        // Whatever the body's inertia: the turn rate changes by the torque (per step, for acceleration).
        case ForceMode::Acceleration:
            // With a fixed step of 0.02, a torque of 10 adds 0.2 to the turn rate per call.
            return t.sim->SetAngularVelocity(
                t.body, t.sim->AngularVelocity(t.body) + torque * GetWorld().GetTime().fixedDeltaTime);
        case ForceMode::VelocityChange:
            return t.sim->SetAngularVelocity(t.body, t.sim->AngularVelocity(t.body) + torque);
    }
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const physics::BodyRef t = Simulated();
    if (!t)
        return;
    const Vec3 center = t.sim->CenterOfMass(t.body);
    const float distance = glm::length(center - position);
    // A radius of zero or less means no limit, and no falloff below either.
    if (radius > 0 && distance > radius)
        return;
    // Blowing from below the blast lifts what it throws.
    Vec3 away = center - (position - kUp * upwardsModifier);
    // A blast at the very centre gives no direction, and normalizing a zero vector would yield
    // NaN, so the body is thrown straight up.
    away = glm::dot(away, away) > 1e-10f ? glm::normalize(away) : kUp;
    // Linear, from full force at the blast to none at the radius: distance 4 of 10 leaves 0.6, so
    // a force of 100 acts as 60. Distance is measured from the real position, not the one lowered
    // by upwardsModifier.
    const float falloff = radius > 0 ? 1 - distance / radius : 1;
    AddForce(away * force * falloff, mode);
}

bool Rigidbody::IsSleeping() const {
    const physics::BodyRef t = Simulated();
    return t && t.sim->IsSleeping(t.body);
}

void Rigidbody::Sleep() {
    const physics::BodyRef t = Simulated();
    if (t)
        t.sim->SetSleeping(t.body, true);
}

void Rigidbody::WakeUp() {
    const physics::BodyRef t = Simulated();
    if (t)
        t.sim->SetSleeping(t.body, false);
}

// Only records the target; the next Sync of the simulated collider passes it on and clears the
// flag. A second call before that replaces the first. Position and rotation have separate flags,
// and the one not set keeps the body's current pose.
void Rigidbody::MovePosition(Vec3 position) {
    movePending_ = true;
    movePosition_ = position;
}

void Rigidbody::MoveRotation(Quat rotation) {
    turnPending_ = true;
    // Normalized on entry, so that a rotation built up from many products does not reach the
    // simulation off unit length.
    moveRotation_ = glm::normalize(rotation);
}

}  // namespace lk
