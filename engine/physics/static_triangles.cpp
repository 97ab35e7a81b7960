// The navigation bake's view of the level: what stands still and blocks.

#include "engine/physics/service.h"

namespace lk {

// Appends the triangles of every collider that passes the filters, placed in world space by its
// object's position and rotation.
void CollectStaticTriangles(World& world, LayerMask mask, std::vector<Vec3>& vertices,
                            std::vector<uint32_t>& indices) {
    std::vector<Collider*> colliders;
    world.FindObjectsOfType<Collider>(colliders);
    for (Collider* collider : colliders) {
        const SceneObject& object = collider->Object();
        // Bit n of the mask admits layer n: a mask of 5 (binary 101) lets layers 0 and 2 through.
        if (!collider->IsActiveAndEnabled() || collider->isTrigger || !((mask >> object.Layer()) & 1u))
            continue;
        if (dynamic_cast<CharacterController*>(collider))
            continue;
        const Rigidbody* body = collider->AttachedRigidbody();
        // A kinematic or disabled body still counts as standing still, so its collider stays in.
        if (body && body->IsActiveAndEnabled() && !body->isKinematic)
            continue;
        physics::ShapeDesc shape;
        collider->DescribeShape(shape);
        physics::AppendTriangles(physics::ApplyScale(shape, object.LossyScale()), object.Position(),
                                 object.Rotation(), vertices, indices);
    }
}

}  // namespace lk
