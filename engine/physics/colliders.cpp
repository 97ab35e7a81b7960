// The collider behaviours, and how they join and leave the simulation.

#include <limits>

#include "engine/core/log.h"
#include "engine/physics/service.h"

namespace lk {

using physics::ColliderLink;
using physics::ShapeDesc;
using physics::ShapeType;

// Turns collider behaviours into simulation bodies and back. Enabling a collider leads to
// Physics::Impl::Add, which builds a link, fills a body description from it and stores the new
// body in it; disabling leads to Remove, which undoes this. Each shape class supplies its own part
// through DescribeShape. The link is shared state: colliders owns it, while the collider holds a
// plain pointer that also tells whether it has joined.
LK_REGISTER_BEHAVIOUR(BoxCollider)
LK_REGISTER_BEHAVIOUR(SphereCollider)
LK_REGISTER_BEHAVIOUR(CapsuleCollider)
LK_REGISTER_BEHAVIOUR(MeshCollider)

void Collider::Reflect(FieldVisitor& v) {
    v.Editor("isTrigger", isTrigger);
}

void Collider::OnEnable() {
    GetWorld().GetService<Physics>().impl_->Add(*this);
}

void Collider::OnDisable() {
    // Looks the service up without requiring it, so a collider disabled when there is no physics
    // service does nothing.
    if (Physics* physics = GetWorld().FindService<Physics>())
        physics->impl_->Remove(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return Object().GetComponentInParent<Rigidbody>();
}

void BoxCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Editor("center", center);
    v.Editor("size", size);
}

void BoxCollider::DescribeShape(ShapeDesc& shape) const {
    shape.type = ShapeType::Box;
    shape.center = center;
    shape.size = size;
}

Bounds BoxCollider::WorldBounds() const {
    const Mat4 toWorld = Object().LocalToWorld();
    // Starts inside out, so the first corner replaces both ends.
    Bounds b{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of corner pick the signs: 5 is binary 101, giving (1, -1, 1).
        // Transforming all eight corners keeps the bounds right when the object is rotated.
        const Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const Vec3 p = Vec3(toWorld * Vec4(center + sign * size * 0.5f, 1));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

void SphereCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Editor("center", center);
    v.Editor("radius", radius);
}

void SphereCollider::DescribeShape(ShapeDesc& shape) const {
    shape.type = ShapeType::Sphere;
    shape.center = center;
    shape.radius = radius;
}

void CapsuleCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Editor("center", center);
    v.Editor("radius", radius);
    v.Editor("height", height);
    v.Editor("direction", direction);
}

void CapsuleCollider::DescribeShape(ShapeDesc& shape) const {
    shape.type = ShapeType::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.axis = direction;
}

void MeshCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Editor("primitive", primitive);
}

void MeshCollider::Awake() {
    if (!mesh_ && !primitive.empty() && !physics::FindPrimitiveMesh(primitive)) {
        Log::Error(Format("MeshCollider on '{0}': unknown primitive '{1}' (box, cylinder, plane)",
                          Object().Path(), primitive));
    }
}

void MeshCollider::SetTriangles(std::span<const Vec3> vertices, std::span<const uint32_t> indices) {
    auto mesh = std::make_shared<physics::TriangleMesh>();
    mesh->vertices.assign(vertices.begin(), vertices.end());
    // Written as i + 2 < size so that short lists cannot wrap below zero and a trailing partial
    // triangle is dropped: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const bool valid = indices[i] < vertices.size() && indices[i + 1] < vertices.size() &&
                           indices[i + 2] < vertices.size();
        // A triangle with an index out of range is left out whole, so the stored indices always
        // point at stored vertices.
        if (valid)
            mesh->indices.insert(mesh->indices.end(), indices.begin() + long(i),
                                 indices.begin() + long(i) + 3);
    }
    mesh_ = std::move(mesh);
    // Given triangles take precedence over a primitive in DescribeShape, so the name no longer
    // applies.
    primitive.clear();
}

void MeshCollider::DescribeShape(ShapeDesc& shape) const {
    shape.type = ShapeType::Mesh;
    shape.mesh = mesh_ ? mesh_ : physics::FindPrimitiveMesh(primitive);
}

void Physics::Impl::Add(Collider& collider) {
    // Already joined; a second body would leave the first without a collider pointing at it.
    if (collider.link_)
        return;
    auto link = std::make_unique<ColliderLink>();
    link->collider = &collider;
    link->character = dynamic_cast<CharacterController*>(&collider) != nullptr;
    link->rigidbody = collider.AttachedRigidbody();
    SceneObject& object = collider.Object();
    link->revision = object.TransformRevision();
    link->applied = Desired(*link, true);
    link->heard = Heard(*link);
    physics::BodyDesc desc;
    desc.shape = link->applied.shape;
    desc.scale = link->applied.scale;
    desc.motion = link->applied.motion;
    desc.isTrigger = link->applied.trigger;
    desc.layer = link->applied.layer;
    desc.group = link->applied.group;
    desc.heard = link->heard;
    desc.dynamics = link->applied.dynamics;
    desc.user = &collider;
    PoseOf(*link, desc.position, desc.rotation);
    link->body = sim.AddBody(desc);
    // Taken before the move into colliders empties the local pointer; the object it points to
    // stays put.
    collider.link_ = link.get();
    colliders.push_back(std::move(link));
    // A collider ahead of the one a rigid body simulates takes over from it.
    if (Rigidbody* body = object.GetComponent<Rigidbody>())
        RigidbodyChanged(*body);
    // Goes through every joint, not only those of this collider's object.
    for (auto& joint : joints)
        BuildJoint(*joint);
}

void Physics::Impl::Remove(Collider& collider) {
    ColliderLink* link = collider.link_;
    if (!link)
        return;
    // Needs the body's serial, so it comes before RemoveBody.
    tracker.Forget(sim.Serial(link->body), exits);
    sim.RemoveBody(link->body);
    collider.link_ = nullptr;
    // The link is not erased on this line: it stays in colliders with a null collider while
    // RigidbodyChanged runs, so code walking that list must allow for null.
    link->collider = nullptr;
    if (Rigidbody* body = collider.Object().GetComponent<Rigidbody>())
        RigidbodyChanged(*body);
    Settle();
}

}  // namespace lk
