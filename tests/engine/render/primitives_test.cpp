#include "engine/render/primitives.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lk::render {
namespace {

struct PrimitiveCase {
    PrimitiveMesh kind;
    Vec3 halfExtent;  // from the documented sizes
    float radius;     // the farthest vertex from the centre
};

// Box 1×1×1 (corner at √0.75), sphere 1 across, cylinder 1 across and 2 tall (rim at √1.25),
// capsule the same size (its poles at 1), plane 10×10 flat (corner at √50), quad 1×1 in XY, tube
// the cylinder without its ends (the same rim).
const PrimitiveCase kCases[] = {{PrimitiveMesh::Box, {0.5f, 0.5f, 0.5f}, std::sqrt(0.75f)},
                                {PrimitiveMesh::Sphere, {0.5f, 0.5f, 0.5f}, 0.5f},
                                {PrimitiveMesh::Cylinder, {0.5f, 1, 0.5f}, std::sqrt(1.25f)},
                                {PrimitiveMesh::Capsule, {0.5f, 1, 0.5f}, 1},
                                {PrimitiveMesh::Plane, {5, 0, 5}, std::sqrt(50.0f)},
                                {PrimitiveMesh::Quad, {0.5f, 0.5f, 0}, std::sqrt(0.5f)},
                                {PrimitiveMesh::Tube, {0.5f, 1, 0.5f}, std::sqrt(1.25f)}};

TEST(Primitives, SpanTheirDocumentedSize) {
    for (const auto& c : kCases) {
        MeshData mesh = BuildPrimitive(c.kind);
        Vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(hi[a], c.halfExtent[a], 1e-4f) << int(c.kind) << " axis " << a;
            EXPECT_NEAR(lo[a], -c.halfExtent[a], 1e-4f) << int(c.kind) << " axis " << a;
        }
        EXPECT_NEAR(mesh.boundingRadius, c.radius, 1e-4f) << int(c.kind);
    }
}

// Back-face culling relies on every triangle being counter-clockwise on screen seen from
// outside: in the left-handed frame the edge cross product points against the outward normal.
TEST(Primitives, EveryTriangleFacesOutwards) {
    for (const auto& c : kCases) {
        MeshData mesh = BuildPrimitive(c.kind);
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        int wrong = 0, counted = 0;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
            Vec3 cross = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::length(cross) < 1e-7f)
                continue;  // the poles of round shapes
            ++counted;
            if (glm::dot(cross, a.normal + b.normal + d.normal) >= 0)
                ++wrong;
        }
        EXPECT_GT(counted, 0) << int(c.kind);
        EXPECT_EQ(wrong, 0) << int(c.kind);
    }
}

TEST(Primitives, RoundShapesHaveRadialNormals) {
    // On a sphere the unit normal is the position over the radius, 0.5.
    MeshData sphere = BuildPrimitive(PrimitiveMesh::Sphere);
    for (const MeshVertex& v : sphere.vertices)
        EXPECT_NEAR(glm::length(v.normal - v.position * 2.0f), 0, 1e-4f);
}

}  // namespace
}  // namespace lk::render
