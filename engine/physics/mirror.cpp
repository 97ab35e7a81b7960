// Mirroring scene objects into the simulation before each step and dynamic bodies back after it.

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/service.h"

namespace lk {

using physics::BodyState;
using physics::ColliderLink;
using physics::Motion;

namespace {

physics::Dynamics DynamicsOf(const Rigidbody& body) {
    physics::Dynamics d;
    d.mass = body.mass;
    d.drag = body.drag;
    d.angularDrag = body.angularDrag;
    d.useGravity = body.useGravity;
    const int c = body.constraints;
    auto free = [c](int bit) { return (c & bit) ? 0.0f : 1.0f; };
    d.linearFactor = {free(kFreezePositionX), free(kFreezePositionY), free(kFreezePositionZ)};
    d.angularFactor = {free(kFreezeRotationX), free(kFreezeRotationY), free(kFreezeRotationZ)};
    d.continuous = body.collisionDetection == CollisionDetection::Continuous;
    return d;
}

bool HearsTriggers(const SceneObject& object) {
    for (const auto& b : object.Behaviours())
        if (!b->IsDestroyed() && b->HearsTriggers())
            return true;
    return false;
}

int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.Parent(); o; o = o->Parent())
        ++depth;
    return depth;
}

}  // namespace

BodyState Physics::Impl::Desired(ColliderLink& link, bool moved) const {
    const Collider& collider = *link.collider;
    const SceneObject& object = collider.Object();
    BodyState s;
    collider.DescribeShape(s.shape);
    s.scale = moved ? object.LossyScale() : link.applied.scale;
    s.layer = object.Layer();
    if (link.character) {
        s.motion = Motion::Character;
        s.shape.center = Vec3(0);  // the body sits at the capsule's centre (see PoseOf)
        return s;
    }
    s.trigger = collider.isTrigger;
    const Rigidbody* body = link.rigidbody.Get();
    if (!body || !body->IsActiveAndEnabled())
        return s;
    s.group = body->GetHandle().index + 1;
    if (body->SimulatedCollider() != &collider) {
        s.motion = Motion::Kinematic;  // rides along with the body's object
        return s;
    }
    s.motion = body->isKinematic ? Motion::Kinematic : Motion::Dynamic;
    s.dynamics = DynamicsOf(*body);
    return s;
}

// A character's capsule stays upright whatever its object's rotation; other bodies take the pose.
void Physics::Impl::PoseOf(const ColliderLink& link, Vec3& position, Quat& rotation) const {
    const SceneObject& object = link.collider->Object();
    if (link.character) {
        position = object.TransformPoint(static_cast<const CharacterController&>(*link.collider).center);
        rotation = Quat(1, 0, 0, 0);
        return;
    }
    position = object.Position();
    rotation = object.Rotation();
}

void Physics::Impl::Apply(ColliderLink& link, const BodyState& want) {
    BodyState& had = link.applied;
    if (want == had)
        return;
    if (want.shape != had.shape || want.scale != had.scale)
        sim.SetShape(link.body, want.shape, want.scale);
    if (want.motion != had.motion || want.trigger != had.trigger || want.layer != had.layer ||
        want.group != had.group) {
        sim.SetKind(link.body, want.motion, want.trigger, want.layer, want.group);
    }
    if (want.dynamics != had.dynamics)
        sim.SetDynamics(link.body, want.dynamics);
    if (want.motion == Motion::Dynamic && want.shape.type == physics::ShapeType::Mesh && !link.warned) {
        Log::Warning(
            Format("MeshCollider on '{0}' is under a dynamic rigid body: it moves as a kinematic one",
                   link.collider->Object().Path()));
        link.warned = true;
    }
    had = want;
}

// Callbacks reach the collider's object and its rigid body's object (events.cpp).
bool Physics::Impl::Heard(const ColliderLink& link) const {
    const Rigidbody* body = link.rigidbody.Get();
    return HearsTriggers(link.collider->Object()) || (body && HearsTriggers(body->Object()));
}

void Physics::Impl::UpdateHearing(ColliderLink& link) {
    const bool heard = Heard(link);
    if (heard == link.heard)
        return;
    link.heard = heard;
    sim.SetHeard(link.body, heard);
}

// Behaviours come and go rarely (a template made, an object destroyed): only then is hearing
// worked out again.
void Physics::Impl::RefreshHearing() {
    if (world.BehaviourRevision() == behaviourRevision)
        return;
    behaviourRevision = world.BehaviourRevision();
    for (const auto& link : colliders)
        if (link->collider)
            UpdateHearing(*link);
}

void Physics::Impl::Sync(ColliderLink& link) {
    SceneObject& object = link.collider->Object();
    const uint64_t revision = object.TransformRevision();
    const bool moved = revision != link.revision;
    // Re-parenting shows as a transform change, and may change the rigid body above.
    // A rigid body on the collider's own object stays the attached one wherever the object goes;
    // the search up the hierarchy is for the rest (an animated limb moves every step).
    Rigidbody* before = link.rigidbody.Get();
    if (moved && !(before && &before->Object() == &object && !before->IsDestroyed())) {
        link.rigidbody = link.collider->AttachedRigidbody();
        if (link.rigidbody.Get() != before)
            UpdateHearing(link);
    }
    Apply(link, Desired(link, moved));
    if (moved) {
        Vec3 position;
        Quat rotation;
        PoseOf(link, position, rotation);
        sim.Teleport(link.body, position, rotation);
        link.revision = revision;
    }
    Rigidbody* body = link.rigidbody.Get();
    if (body && (body->movePending_ || body->turnPending_) && body->SimulatedCollider() == link.collider) {
        Vec3 position;
        Quat rotation;
        sim.GetPose(link.body, position, rotation);
        if (body->movePending_)
            position = body->movePosition_;
        if (body->turnPending_)
            rotation = body->moveRotation_;
        sim.MoveTo(link.body, position, rotation);
        body->movePending_ = body->turnPending_ = false;
        link.glides = true;
    }
}

// A collider without a rigid body whose object has not moved and whose fields are as they were:
// most of a house, skipped at a few comparisons each.
bool Physics::Impl::Unchanged(const ColliderLink& link) const {
    const physics::BodyState& had = link.applied;
    if (had.motion != Motion::Static || link.character || had.group != 0)
        return false;
    const Collider& collider = *link.collider;
    const SceneObject& object = collider.Object();
    if (object.TransformRevision() != link.revision || collider.isTrigger != had.trigger ||
        object.Layer() != had.layer) {
        return false;
    }
    // Boxes are most of a house: their two fields are compared without describing the shape.
    if (had.shape.type == physics::ShapeType::Box) {
        const auto& box = static_cast<const BoxCollider&>(collider);
        return box.center == had.shape.center && box.size == had.shape.size;
    }
    physics::ShapeDesc shape;
    collider.DescribeShape(shape);
    return shape == had.shape;
}

void Physics::Impl::SyncAll() {
    RefreshHearing();
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderLink& link = *colliders[i];
        if (!link.collider)
            continue;
        // Destroyed since the last step: its exits are due now, not when its memory goes.
        if (link.collider->IsDestroyed()) {
            Remove(*link.collider);
            continue;
        }
        if (Unchanged(link))
            continue;
        if (!link.collider->IsActiveAndEnabled()) {
            Remove(*link.collider);
            continue;
        }
        Sync(link);
    }
    for (size_t i = 0; i < joints.size(); ++i)
        BuildJoint(*joints[i]);
}

void Physics::Impl::WriteBack() {
    written.clear();
    for (const auto& link : colliders) {
        if (!link->collider)
            continue;
        const bool simulated = link->applied.motion == Motion::Dynamic &&
                               link->applied.shape.type != physics::ShapeType::Mesh &&
                               !sim.IsSleeping(link->body);
        if (simulated || link->glides)
            written.push_back(link.get());
        link->glides = false;
    }
    // Parents first, so a body written later is not carried off by its parent's write; siblings
    // are independent. (A stable sort would take a buffer every step.)
    std::sort(written.begin(), written.end(), [](const ColliderLink* a, const ColliderLink* b) {
        return Depth(a->collider->Object()) < Depth(b->collider->Object());
    });
    for (ColliderLink* link : written) {
        SceneObject& object = link->collider->Object();
        Vec3 position;
        Quat rotation;
        sim.GetPose(link->body, position, rotation);
        object.SetPositionAndRotation(position, rotation);
        link->revision = object.TransformRevision();
    }
}

void Physics::Impl::FixedStep(float dt) {
    for (int layer = 0; layer < 32; ++layer)
        matrix[size_t(layer)] = world.Layers().CollisionMask(layer);
    sim.SetCollisionMatrix(matrix);
    ++busy;
    SyncAll();
    sim.Step(dt);
    WriteBack();
    events.clear();
    tracker.Update(sim.Contacts(), events);
    DispatchStep();
    --busy;
    Settle();
}

}  // namespace lk
