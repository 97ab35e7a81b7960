// Bullet shapes for collider shapes, and the inside test queries use to skip a body they start in.

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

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
          tree(&array, true, true) {
        btGenerateInternalEdgeInfo(&tree, &edges);
    }
    std::shared_ptr<const TriangleMesh> triangles;
    btTriangleIndexVertexArray array;
    btBvhTriangleMeshShape tree;
    btTriangleInfoMap edges;  // which edges are inside a flat surface, for AdjustMeshContact
};

namespace {

// A capsule that can change its size where it is: Bullet's keeps its dimensions in protected
// members and has no setter. Every capsule body is one of these, so resizing never rebuilds.
class ResizableCapsule final : public btCapsuleShape {
public:
    explicit ResizableCapsule(const ScaledShape& scaled)
        : btCapsuleShape(scaled.radius, 2 * scaled.halfLength) {
        m_upAxis = scaled.axis;
        Resize(scaled);
    }
    void Resize(const ScaledShape& scaled) {
        btVector3 dimensions(scaled.radius, scaled.radius, scaled.radius);
        dimensions[m_upAxis] = scaled.halfLength;
        m_implicitShapeDimensions = dimensions;
        m_collisionMargin = scaled.radius;  // a capsule is all margin
    }
};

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

// A plane collides as a slab this deep below its face, so what falls on it cannot pass through.
constexpr float kPlaneDepth = 0.1f;

std::unique_ptr<btBoxShape> MakeBox(Vec3 half) {
    half = glm::max(half, Vec3(0.0005f));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    box->setMargin(std::min(kBoxMargin, std::min({half.x, half.y, half.z}) * 0.25f));
    return box;
}

// Primitives collide as solids: convex contacts resolve even deep overlaps outwards, where a thin
// body tumbling onto a mesh's triangles can be pushed out through their far side.
std::unique_ptr<btCollisionShape> MakePrimitive(Primitive primitive, Vec3 scale, Vec3& offset) {
    const Vec3 s = glm::abs(scale);
    switch (primitive) {
        case Primitive::Box:
            return MakeBox(s * 0.5f);
        case Primitive::Cylinder:
            return std::make_unique<btCylinderShape>(
                ToBt(glm::max(Vec3(0.5f * s.x, s.y, 0.5f * s.z), Vec3(0.0005f))));
        case Primitive::Plane:
            offset = {0, scale.y < 0 ? kPlaneDepth / 2 : -kPlaneDepth / 2, 0};
            return MakeBox({5 * s.x, kPlaneDepth / 2, 5 * s.z});
        case Primitive::None:
            break;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& desc, const ScaledShape& scaled,
                                            std::vector<std::weak_ptr<MeshShape>>& cache,
                                            std::shared_ptr<MeshShape>& mesh, Vec3& offset) {
    mesh.reset();
    offset = Vec3(0);
    switch (scaled.type) {
        case ShapeType::Box:
            return MakeBox(scaled.halfExtents);
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(scaled.radius);
        case ShapeType::Capsule:
            return std::make_unique<ResizableCapsule>(scaled);
        case ShapeType::Mesh:
            break;
    }
    if (auto solid = MakePrimitive(PrimitiveOf(desc.mesh.get()), scaled.meshScale, offset))
        return solid;
    if (!desc.mesh || desc.mesh->indices.size() < 3 || desc.mesh->vertices.empty()) {
        return std::make_unique<btEmptyShape>();
    }
    mesh = FindOrMakeMesh(desc.mesh, cache);
    return std::make_unique<btScaledBvhTriangleMeshShape>(&mesh->tree, ToBt(scaled.meshScale));
}

bool ResizeInPlace(btCollisionShape& shape, const ScaledShape& had, const ScaledShape& want) {
    if (had.type != ShapeType::Capsule || want.type != ShapeType::Capsule || had.axis != want.axis)
        return false;
    static_cast<ResizableCapsule&>(shape).Resize(want);
    return true;
}

namespace {

// The contact seen from the other side: A and B exchanged, the normal turned round.
void SwapSides(btManifoldPoint& p) {
    std::swap(p.m_localPointA, p.m_localPointB);
    std::swap(p.m_positionWorldOnA, p.m_positionWorldOnB);
    std::swap(p.m_partId0, p.m_partId1);
    std::swap(p.m_index0, p.m_index1);
    p.m_normalWorldOnB = -p.m_normalWorldOnB;
}

}  // namespace

// Bullet reads the contact from the mesh's side as B. Which body is B depends on the order the
// bodies entered the world, so when the mesh is A the contact is turned round for it.
bool AdjustMeshContact(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                       const btCollisionObjectWrapper* b, int partB, int indexB) {
    if (b->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        btAdjustInternalEdgeContacts(point, b, a, partB, indexB);
    } else if (a->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        SwapSides(point);
        btAdjustInternalEdgeContacts(point, a, b, partA, indexA);
        SwapSides(point);
    }
    return true;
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
