#pragma once
// The primitive shapes as triangles, made in one place: the renderer draws them, the physics
// shapes and the navigation bake collide with them, item icons picture them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace lk {

/// The primitive shapes content can name. Sizes (metres, centred on the origin): box 1×1×1;
/// sphere 1 across; cylinder and capsule 1 across and 2 tall along Y; plane 10×10 in XZ facing
/// +Y; quad 1×1 in XY facing −Z (towards a camera that looks along +Z); tube the cylinder's side
/// without its ends (a barrel's staves, a pipe, a lamp shade).
enum class PrimitiveMesh : uint8_t { Box, Cylinder, Capsule, Sphere, Plane, Quad, Tube };
inline constexpr int kPrimitiveMeshCount = 7;

/// The names content gives them, in the enumeration's order.
inline constexpr std::string_view kPrimitiveMeshNames[kPrimitiveMeshCount] = {
    "box", "cylinder", "capsule", "sphere", "plane", "quad", "tube"};

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

/// Triangles in the renderer's winding: counter-clockwise on screen when seen from outside, so
/// back faces can be culled (in the engine's left-handed frame the edge cross product points
/// inwards). Flat faces have their own corners; round ones share a seam column and pole rows
/// whose corners coincide, so each vertex carries its own normal and texture coordinate.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    float boundingRadius = 0;  // of a sphere about the origin holding every vertex
};

/// The primitive at its content size, in the detail the renderer draws it.
MeshData BuildPrimitive(PrimitiveMesh kind);
/// BuildPrimitive(kind).boundingRadius, worked out once for all kinds at the first call.
float PrimitiveBoundingRadius(PrimitiveMesh kind);

// The shapes by their dimensions. `segments` go round the Y axis, `rings` from pole to pole
// (a capsule's per cap); a cylinder's and capsule's straight part spans −halfLength..halfLength.
MeshData BuildBox(Vec3 halfExtents);
MeshData BuildCylinder(float radius, float halfLength, int segments, bool withEnds = true);
MeshData BuildSphere(float radius, int segments, int rings);
MeshData BuildCapsule(float radius, float halfLength, int segments, int ringsPerCap);
MeshData BuildPlane(float size, int cellsPerSide);
MeshData BuildQuad();

/// The mesh as a closed surface for collision: corners that coincide merged into one vertex,
/// triangles left with no area dropped, and each triangle turned so cross(v1 − v0, v2 − v0)
/// points outwards. Appends to `vertices` and `indices`. Costs the square of the vertex count.
void AppendSolidTriangles(const MeshData& mesh, std::vector<Vec3>& vertices, std::vector<uint32_t>& indices);

}  // namespace lk
