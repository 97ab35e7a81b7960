#pragma once
// Collider shapes as plain data: how an object's scale applies to them and their triangles. Shared
// by the Bullet shapes and the navigation bake so both see the same geometry.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace lk::physics {

/// Object-local triangles, three indices each, facing where cross(v1 − v0, v2 − v0) points.
struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
};

enum class ShapeType : uint8_t { Box, Sphere, Capsule, Mesh };

/// A collider's shape in its object's local frame, before the object's scale.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    Vec3 center{0};
    Vec3 size{1};         // box: full extents
    float radius = 0.5f;  // sphere, capsule
    float height = 2;     // capsule: whole length, caps included
    int axis = 1;         // capsule: 0 X, 1 Y, 2 Z
    std::shared_ptr<const TriangleMesh> mesh;
    friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

/// The shape with an object's scale applied, in the object's unscaled frame: place it with the
/// object's position and rotation alone.
struct ScaledShape {
    ShapeType type = ShapeType::Box;
    Vec3 center{0};
    Vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;     // sphere, capsule
    float halfLength = 0;    // capsule: half the distance between the centres of its caps
    int axis = 1;            // capsule
    Vec3 meshScale{1};       // mesh: per-axis scale of its vertices
    const TriangleMesh* mesh = nullptr;
};

/// Boxes scale per axis; spheres by the largest scale; capsules lengthen by the scale of their
/// axis and widen by the larger of the other two. Sizes are kept above a millimetre.
ScaledShape ApplyScale(const ShapeDesc& shape, Vec3 scale);

/// Appends the shape's triangles, facing outwards, for an object at (position, rotation).
/// Spheres and capsules are coarse (eight segments around).
void AppendTriangles(const ScaledShape& shape, Vec3 position, Quat rotation, std::vector<Vec3>& vertices,
                     std::vector<uint32_t>& indices);

/// The shared mesh of a MeshCollider primitive ("box", "cylinder", "plane"); null for other names.
std::shared_ptr<const TriangleMesh> FindPrimitiveMesh(std::string_view name);

enum class Primitive : uint8_t { None, Box, Cylinder, Plane };
/// Which primitive a mesh is (they are shared, so known by address); None for any other mesh.
Primitive PrimitiveOf(const TriangleMesh* mesh);

}  // namespace lk::physics
