// The primitive shapes: their sizes, winding and normals, and the closed surfaces collision takes.
#include "engine/core/primitive_meshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace lk {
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
        EXPECT_NEAR(PrimitiveBoundingRadius(c.kind), c.radius, 1e-4f) << int(c.kind);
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

struct SolidCase {
    const char* name;
    MeshData mesh;
    size_t vertices;  // after merging the corners that coincide
};

// A box has 8 corners. A sphere of s segments and r rings keeps s points on each of its r − 1
// inner rings plus its two poles. A cylinder keeps its two rims of s points and the two centres of
// its ends. A capsule of r rings per cap has 2(r − 1) inner rings, two equators and two poles; with
// no straight part its equators are one.
TEST(Primitives, SolidTrianglesAreClosedFaceOutwardsAndMergeTheirSeams) {
    const SolidCase cases[] = {{"box", BuildBox({1, 2, 3}), 8},
                               {"sphere", BuildSphere(0.7f, 8, 4), 8 * 3 + 2},
                               {"cylinder", BuildCylinder(0.5f, 1, 16), 2 * 16 + 2},
                               {"capsule", BuildCapsule(0.4f, 0.6f, 8, 2), 8 * (2 + 2) + 2},
                               {"ball-like capsule", BuildCapsule(0.4f, 0, 8, 2), 8 * (2 + 1) + 2}};
    for (const SolidCase& c : cases) {
        std::vector<Vec3> vertices{{9, 9, 9}};  // appends after what is there
        std::vector<uint32_t> indices;
        AppendSolidTriangles(c.mesh, vertices, indices);
        EXPECT_EQ(vertices.size(), 1 + c.vertices) << c.name;
        // Closed and consistent: every directed edge once, and its reverse once.
        std::map<std::pair<uint32_t, uint32_t>, int> edges;
        for (size_t t = 0; t < indices.size(); t += 3) {
            for (int e = 0; e < 3; ++e)
                ++edges[{indices[t + e], indices[t + (e + 1) % 3]}];
            const Vec3 a = vertices[indices[t]], b = vertices[indices[t + 1]], d = vertices[indices[t + 2]];
            // Every shape is convex about the origin: an outward face points away from it.
            EXPECT_GT(glm::dot(glm::cross(b - a, d - a), a + b + d), 0) << c.name;
        }
        ASSERT_FALSE(edges.empty()) << c.name;
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1) << c.name;
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << c.name << " has an open edge";
        }
    }
}

}  // namespace
}  // namespace lk
