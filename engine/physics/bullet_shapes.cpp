// Bullet shapes for collider shapes, and the inside test queries use to skip a body they start in.

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/simulation_internal.h"

namespace lk::physics {

static_assert(sizeof(btScalar) == sizeof(float), "Bullet must be the float build (bullet.pc)");
static_assert(sizeof(Vec3) == 3 * sizeof(float) && sizeof(uint32_t) == sizeof(int));

struct MeshShape {
    explicit MeshShape(std::shared_ptr<const TriangleMesh> data)
        : triangles(std::move(data)),
          // Bullet only reads through these pointers; its API just isn't const.
          array(int(triangles->indices.size() / 3),
                const_cast<int*>(reinterpret_cast<const int*>(triangles->indices.data())),
                3 * int(sizeof(int)), int(triangles->vertices.size()),
                const_cast<float*>(&triangles->vertices[0].x), int(sizeof(Vec3))),
          tree(&array, true, true) {}
    std::shared_ptr<const TriangleMesh> triangles;
    btTriangleIndexVertexArray array;
    btBvhTriangleMeshShape tree;
};

namespace {

// Bullet keeps a box's margin inside the box; thin boxes need a thinner one.
constexpr float kBoxMargin = 0.04f;

std::shared_ptr<MeshShape> FindOrMakeMesh(const std::shared_ptr<const TriangleMesh>& triangles,
                                          std::vector<std::weak_ptr<MeshShape>>& cache) {
    std::erase_if(cache, [](const std::weak_ptr<MeshShape>& m) { return m.expired(); });
    for (const auto& weak : cache)
        if (auto shared = weak.lock(); shared->triangles == triangles)
            return shared;
    auto made = std::make_shared<MeshShape>(triangles);
    cache.push_back(made);
    return made;
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& desc, const ScaledShape& scaled,
                                            std::vector<std::weak_ptr<MeshShape>>& cache,
                                            std::shared_ptr<MeshShape>& mesh) {
    mesh.reset();
    switch (scaled.type) {
        case ShapeType::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(scaled.halfExtents));
            const float smallest =
                std::min({scaled.halfExtents.x, scaled.halfExtents.y, scaled.halfExtents.z});
            box->setMargin(std::min(kBoxMargin, smallest * 0.25f));
            return box;
        }
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(scaled.radius);
        case ShapeType::Capsule:
            if (scaled.axis == 0)
                return std::make_unique<btCapsuleShapeX>(scaled.radius, 2 * scaled.halfLength);
            if (scaled.axis == 2)
                return std::make_unique<btCapsuleShapeZ>(scaled.radius, 2 * scaled.halfLength);
            return std::make_unique<btCapsuleShape>(scaled.radius, 2 * scaled.halfLength);
        case ShapeType::Mesh:
            break;
    }
    if (!desc.mesh || desc.mesh->indices.size() < 3 || desc.mesh->vertices.empty()) {
        return std::make_unique<btEmptyShape>();
    }
    mesh = FindOrMakeMesh(desc.mesh, cache);
    return std::make_unique<btScaledBvhTriangleMeshShape>(&mesh->tree, ToBt(scaled.meshScale));
}

bool ContainsPoint(const Simulation::Body& body, Vec3 point) {
    const ScaledShape& s = body.scaled;
    const btTransform& t = body.rigid->getWorldTransform();
    const Vec3 local = glm::inverse(ToQuat(t.getRotation())) * (point - ToVec3(t.getOrigin()));
    switch (s.type) {
        case ShapeType::Box:
            return glm::all(glm::lessThan(glm::abs(local), s.halfExtents));
        case ShapeType::Sphere:
            return glm::dot(local, local) < s.radius * s.radius;
        case ShapeType::Capsule: {
            Vec3 onAxis{0};
            onAxis[s.axis] = std::clamp(local[s.axis], -s.halfLength, s.halfLength);
            const Vec3 d = local - onAxis;
            return glm::dot(d, d) < s.radius * s.radius;
        }
        case ShapeType::Mesh:
            return false;
    }
    return false;
}

}  // namespace lk::physics
