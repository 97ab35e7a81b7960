#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace lk::render {

/// The primitive shapes content can put on a MeshRenderer. Sizes (metres, centred on the origin):
/// box 1×1×1; sphere 1 across; cylinder and capsule 1 across and 2 tall along Y; plane 10×10 in
/// XZ facing +Y; quad 1×1 in XY facing −Z (towards a camera that looks along +Z); tube the
/// cylinder's side without its ends (a barrel's staves, a pipe, a lamp shade).
enum class PrimitiveMesh : uint8_t { Box, Cylinder, Capsule, Sphere, Plane, Quad, Tube };
inline constexpr int kPrimitiveMeshCount = 7;

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

/// Triangles in the engine's winding: counter-clockwise on screen when seen from outside, so
/// back faces can be culled.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    float boundingRadius = 0;  // of a sphere about the origin holding every vertex
};

MeshData BuildPrimitive(PrimitiveMesh kind);

}  // namespace lk::render
