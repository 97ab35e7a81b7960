/*
 * Resolves a collider description and its object's scale into final dimensions, then into placed
 * triangles. ApplyScale runs first, because AppendTriangles reads only its result. Boxes, spheres
 * and capsules are generated on each call, while mesh shapes copy their stored vertices. The box,
 * cylinder and plane meshes are built once, handed out by name and later recognised by pointer.
 */
#include "engine/physics/shapes.h"

#include <algorithm>

#include "engine/core/primitive_meshes.h"

namespace lk::physics {
namespace {

constexpr float kMinSize = 0.001f;
constexpr int kCoarseSegments = 8;
constexpr int kCoarseRingsPerCap = 2;  // 45° apart
constexpr int kCylinderSegments = 16;

// Cyclic permutations of the axes are rotations, so they keep the winding of a shape built about Y.
Vec3 FromYAxis(Vec3 p, int axis) {
    // The Y unit vector (0, 1, 0) becomes (1, 0, 0) here and (0, 0, 1) for axis 2.
    if (axis == 0)
        return {p.y, p.z, p.x};
    if (axis == 2)
        return {p.z, p.x, p.y};
    return p;
}

// The primitive as a closed surface about its own Y axis, turned to `axis` and placed.
void AppendPlaced(const MeshData& mesh, int axis, Vec3 position, Quat rotation, Vec3 center,
                  std::vector<Vec3>& vertices, std::vector<uint32_t>& indices) {
    // The output may already hold other shapes' placed vertices, so only those appended from here
    // on are transformed.
    const size_t first = vertices.size();
    AppendSolidTriangles(mesh, vertices, indices);
    for (size_t i = first; i < vertices.size(); ++i)
        vertices[i] = position + rotation * (center + FromYAxis(vertices[i], axis));
}

void AppendMesh(const ScaledShape& shape, Vec3 position, Quat rotation, std::vector<Vec3>& vertices,
                std::vector<uint32_t>& indices) {
    // Source indices count from the mesh's own first vertex: with 100 vertices already in the
    // output, index 2 becomes 102.
    const uint32_t base = uint32_t(vertices.size());
    for (Vec3 v : shape.mesh->vertices)
        vertices.push_back(position + rotation * (shape.center + v * shape.meshScale));
    // A mirroring scale turns every triangle inside out; swapping two corners turns it back.
    const bool mirrored = shape.meshScale.x * shape.meshScale.y * shape.meshScale.z < 0;
    const auto& src = shape.mesh->indices;
    // An incomplete last triangle is dropped: 7 indices give two triangles. Adding to i, rather
    // than subtracting from the unsigned size, keeps an empty list from wrapping.
    for (size_t i = 0; i + 2 < src.size(); i += 3) {
        if (mirrored) {
            indices.insert(indices.end(), {base + src[i], base + src[i + 2], base + src[i + 1]});
        } else {
            indices.insert(indices.end(), {base + src[i], base + src[i + 1], base + src[i + 2]});
        }
    }
}

std::shared_ptr<const TriangleMesh> MakeSolid(const MeshData& primitive) {
    auto mesh = std::make_shared<TriangleMesh>();
    AppendSolidTriangles(primitive, mesh->vertices, mesh->indices);
    return mesh;
}

}  // namespace

ScaledShape ApplyScale(const ShapeDesc& shape, Vec3 scale) {
    // Sizes use the scale's magnitude, but the centre keeps its sign, so a mirrored object carries
    // its collider to the other side.
    const Vec3 s = glm::abs(scale);
    ScaledShape out;
    out.type = shape.type;
    out.center = shape.center * scale;
    // The axis indexes the scale vector below, so it must stay within 0 to 2.
    out.axis = std::clamp(shape.axis, 0, 2);
    switch (shape.type) {
        case ShapeType::Box:
            out.halfExtents = glm::max(glm::abs(shape.size) * s * 0.5f, Vec3(kMinSize));
            break;
        case ShapeType::Sphere:
            out.radius = std::max(std::abs(shape.radius) * std::max({s.x, s.y, s.z}), kMinSize);
            break;
        case ShapeType::Capsule: {
            const int a = out.axis;
            out.radius =
                std::max(std::abs(shape.radius) * std::max(s[(a + 1) % 3], s[(a + 2) % 3]), kMinSize);
            // The length never falls below the two caps, which keeps halfLength from going
            // negative. Radius 0.5 and height 2 along Y under scale (3, 1, 1) give radius 1.5,
            // length 3 and halfLength 0, a sphere.
            const float length = std::max(std::abs(shape.height) * s[a], 2 * out.radius);
            out.halfLength = length / 2 - out.radius;
            break;
        }
        case ShapeType::Mesh:
            // A mesh is placed by its vertices alone; the description's centre is ignored.
            out.center = Vec3(0);
            out.meshScale = scale;
            // Borrowed pointer: the description's mesh must outlive the scaled shape.
            out.mesh = shape.mesh.get();
            break;
    }
    return out;
}

void AppendTriangles(const ScaledShape& shape, Vec3 position, Quat rotation, std::vector<Vec3>& vertices,
                     std::vector<uint32_t>& indices) {
    switch (shape.type) {
        case ShapeType::Box:
            // Axis 1 leaves the points unturned, as the half extents are already per axis.
            AppendPlaced(BuildBox(shape.halfExtents), 1, position, rotation, shape.center, vertices, indices);
            break;
        case ShapeType::Sphere:
            AppendPlaced(BuildSphere(shape.radius, kCoarseSegments, 2 * kCoarseRingsPerCap), 1, position,
                         rotation, shape.center, vertices, indices);
            break;
        case ShapeType::Capsule:
            AppendPlaced(BuildCapsule(shape.radius, shape.halfLength, kCoarseSegments, kCoarseRingsPerCap),
                         shape.axis, position, rotation, shape.center, vertices, indices);
            break;
        case ShapeType::Mesh:
            if (shape.mesh)
                AppendMesh(shape, position, rotation, vertices, indices);
            break;
    }
}

namespace {

// The content sizes (box 1 across, cylinder 1 across and 2 tall, plane 10×10), one cell a plane.
struct Primitives {
    std::shared_ptr<const TriangleMesh> box = MakeSolid(BuildBox(Vec3(0.5f)));
    std::shared_ptr<const TriangleMesh> cylinder = MakeSolid(BuildCylinder(0.5f, 1, kCylinderSegments));
    std::shared_ptr<const TriangleMesh> plane = MakeSolid(BuildPlane(10, 1));
};

// Built on the first call and kept until exit, so the addresses PrimitiveOf compares stay valid.
const Primitives& SharedPrimitives() {
    static const Primitives primitives;
    return primitives;
}

}  // namespace

std::shared_ptr<const TriangleMesh> FindPrimitiveMesh(std::string_view name) {
    const Primitives& p = SharedPrimitives();
    if (name == "box")
        return p.box;
    if (name == "cylinder")
        return p.cylinder;
    if (name == "plane")
        return p.plane;
    return nullptr;
}

// A separate copy of a primitive's triangles yields None, since contents are not compared.
Primitive PrimitiveOf(const TriangleMesh* mesh) {
    const Primitives& p = SharedPrimitives();
    if (!mesh)
        return Primitive::None;
    if (mesh == p.box.get())
        return Primitive::Box;
    if (mesh == p.cylinder.get())
        return Primitive::Cylinder;
    if (mesh == p.plane.get())
        return Primitive::Plane;
    return Primitive::None;
}

}  // namespace lk::physics
