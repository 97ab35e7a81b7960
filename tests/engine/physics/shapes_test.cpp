/*
 * Checks the geometry step between a shape's description and the simulation: descriptions are
 * scaled into ScaledShape, and those are turned into triangles. The scaling tests compare against
 * hand-worked numbers, while the triangle tests look at properties that hold for any tessellation:
 * no open edges, normals pointing away from the middle, corners on the true surface.
 * AppendTriangles adds to the caller's vectors, so a test that reuses them has to clear or trim
 * them itself. The last test pins down the built-in meshes that the mirroring test also draws on.
 */
#include "engine/physics/shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace lk::physics {
namespace {

// Takes the parameters of all kinds at once; a row passes zeros for those its type has no use for,
// such as radius and height for a box.
ShapeDesc Shape(ShapeType type, Vec3 size, float radius, float height, int axis, Vec3 center = Vec3(0)) {
    ShapeDesc s;
    s.type = type;
    s.size = size;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    s.center = center;
    return s;
}

// Half extents are compared for boxes and the radius for the other types, so a row's unused
// expectation (0.5 as a box's radius, 0.5 per axis for a sphere) is filler. The half length is
// compared in each row and must be 0 for boxes and spheres.
TEST(ApplyScale, FollowsEachShapesRule) {
    struct Case {
        ShapeDesc shape;
        Vec3 scale;
        Vec3 halfExtents;
        float radius, halfLength;
        Vec3 center;
    };
    const Case cases[] = {
        // Boxes: half of size times |scale| per axis; the centre scales with its sign.
        {Shape(ShapeType::Box, {1, 2, 3}, 0, 0, 1, {1, 1, 1}),
         {2, -1, 0.5f},
         {1, 1, 0.75f},
         0.5f,
         0,
         {2, -1, 0.5f}},
        // Spheres: the largest |scale|.
        {Shape(ShapeType::Sphere, {1, 1, 1}, 0.5f, 0, 1), {1, 3, -2}, {0.5f, 0.5f, 0.5f}, 1.5f, 0, {0, 0, 0}},
        // Capsules: r by the larger cross scale, length by the axis scale, at least 2r long.
        // r .5×2 = 1, length max(2×1, 2) = 2: a ball, so no straight part.
        {Shape(ShapeType::Capsule, {1, 1, 1}, 0.5f, 2, 1), {2, 1, 1}, {0.5f, 0.5f, 0.5f}, 1, 0, {0, 0, 0}},
        // Length 2×2 = 4 with r .5: caps' centres 4/2 − .5 = 1.5 from the middle.
        {Shape(ShapeType::Capsule, {1, 1, 1}, 0.5f, 2, 1),
         {1, 2, 1},
         {0.5f, 0.5f, 0.5f},
         0.5f,
         1.5f,
         {0, 0, 0}},
        // Along X: length 3×2 = 6, r .5×max(1, 3) = 1.5, so 6/2 − 1.5 = 1.5.
        {Shape(ShapeType::Capsule, {1, 1, 1}, 0.5f, 3, 0),
         {2, 1, 3},
         {0.5f, 0.5f, 0.5f},
         1.5f,
         1.5f,
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const ScaledShape s = ApplyScale(c.shape, c.scale);
        if (c.shape.type == ShapeType::Box) {
            EXPECT_EQ(s.halfExtents, c.halfExtents);
        } else {
            EXPECT_FLOAT_EQ(s.radius, c.radius);
        }
        EXPECT_FLOAT_EQ(s.halfLength, c.halfLength);
        EXPECT_EQ(s.center, c.center);
    }
}

// A zero scale would flatten a box along one axis and shrink a sphere to a point; both must keep
// some thickness, as a positive half extent or radius.
TEST(ApplyScale, KeepsShapesAboveAMillimetre) {
    const ScaledShape box = ApplyScale(Shape(ShapeType::Box, {1, 1, 1}, 0, 0, 1), {0, 1, 1});
    EXPECT_GT(box.halfExtents.x, 0);
    EXPECT_GT(ApplyScale(Shape(ShapeType::Sphere, {}, 0.5f, 0, 1), Vec3(0)).radius, 0);
}

// Weld corners by position and count directed edges: a closed surface whose triangles all face
// the same way uses each edge once in each direction.
bool IsClosedAndConsistent(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices) {
    // Corners are compared as whole thousandths of a unit, so copies of one corner that differ by
    // float noise nearly always get equal keys: 0.5 and 0.5000001 both become 500. Comparing
    // indices instead would make a box with separate corners per face look open.
    auto key = [&](uint32_t i) {
        const Vec3 v = vertices[i] * 1000.0f;
        return std::tuple(std::lround(v.x), std::lround(v.y), std::lround(v.z));
    };
    std::map<std::pair<decltype(key(0)), decltype(key(0))>, int> edges;
    // Expects the index count to be a multiple of three; (e + 1) % 3 closes the triangle, giving
    // the edges 0-1, 1-2 and 2-0.
    for (size_t t = 0; t < indices.size(); t += 3)
        for (int e = 0; e < 3; ++e)
            ++edges[{key(indices[t + e]), key(indices[t + (e + 1) % 3])}];
    // Neighbours that face the same way walk their common edge in opposite directions. A flipped
    // triangle repeats a direction, so a count reaches 2, and a hole leaves an edge with no
    // reverse.
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        if (count != 1 || reverse == edges.end() || reverse->second != 1)
            return false;
    }
    // Without triangles the loop finds nothing wrong, so an empty mesh has to be turned down here.
    return !edges.empty();
}

TEST(AppendTriangles, ConvexShapesAreClosedAndFaceOutwards) {
    const Vec3 position{3, 1, -2};
    const Quat rotation = glm::angleAxis(0.7f, glm::normalize(Vec3(1, 2, 3)));
    const ShapeDesc shapes[] = {
        Shape(ShapeType::Box, {1, 2, 3}, 0, 0, 1, {0.5f, 0, 0}),
        Shape(ShapeType::Sphere, {}, 0.7f, 0, 1, {0, 1, 0}),
        Shape(ShapeType::Capsule, {}, 0.4f, 2, 0),
        Shape(ShapeType::Capsule, {}, 0.4f, 2, 1),
        Shape(ShapeType::Capsule, {}, 0.4f, 2, 2),
        Shape(ShapeType::Capsule, {}, 0.5f, 1, 1),  // no straight part
    };
    for (const ShapeDesc& shape : shapes) {
        // One vertex and one triangle are already there, so new indices must start at 1. Once
        // these are erased and 1 is taken off each index, an index that ignored the existing
        // vertex would wrap from 0 to a huge number.
        std::vector<Vec3> vertices{{9, 9, 9}};  // appends after what is there
        std::vector<uint32_t> indices{0, 0, 0};
        const ScaledShape scaled = ApplyScale(shape, Vec3(1));
        AppendTriangles(scaled, position, rotation, vertices, indices);
        vertices.erase(vertices.begin());
        indices.erase(indices.begin(), indices.begin() + 3);
        for (uint32_t& i : indices)
            i -= 1;
        // A box is the smallest case: 6 faces of 2 triangles with 3 indices each make 36.
        ASSERT_GE(indices.size(), 36u);
        EXPECT_TRUE(IsClosedAndConsistent(vertices, indices)) << int(shape.type);
        // The shape's own centre is turned with the body before the position is added; leaving it
        // out would put the reference point off the middle of the shapes that have an offset.
        const Vec3 middle = position + rotation * scaled.center;
        for (size_t t = 0; t < indices.size(); t += 3) {
            const Vec3 a = vertices[indices[t]], b = vertices[indices[t + 1]], c = vertices[indices[t + 2]];
            // In a convex shape, an outward normal makes a positive dot product with the line from
            // the middle to the triangle's centroid.
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - middle), 0) << int(shape.type);
        }
    }
}

TEST(AppendTriangles, SphereAndCapsuleCornersLieOnTheSurface) {
    const ScaledShape sphere = ApplyScale(Shape(ShapeType::Sphere, {}, 0.7f, 0, 1), Vec3(1));
    const ScaledShape capsule = ApplyScale(Shape(ShapeType::Capsule, {}, 0.4f, 2, 1), Vec3(1));
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    AppendTriangles(sphere, Vec3(0), Quat(1, 0, 0, 0), vertices, indices);
    for (Vec3 v : vertices)
        EXPECT_NEAR(glm::length(v), 0.7f, 1e-5f);
    vertices.clear();
    // The vertices were cleared because sphere corners would fail the capsule's check. The indices
    // still hold the sphere's, which doesn't matter as only vertices are read.
    AppendTriangles(capsule, Vec3(0), Quat(1, 0, 0, 0), vertices, indices);
    // Height 2 and radius 0.4 put the caps' centres at 2/2 − 0.4 = 0.6. A tip at y 1 is measured
    // from y 0.6, giving 0.4, and a corner on the straight part from its own height.
    for (Vec3 v : vertices) {
        // Distance to the segment between the caps' centres, y in [−0.6, 0.6].
        const Vec3 onAxis{0, std::clamp(v.y, -0.6f, 0.6f), 0};
        EXPECT_NEAR(glm::length(v - onAxis), 0.4f, 1e-5f);
    }
}

TEST(AppendTriangles, MirroringScaleKeepsMeshTrianglesFacingOut) {
    const auto cube = FindPrimitiveMesh("box");
    ASSERT_NE(cube, nullptr);
    ShapeDesc mesh;
    mesh.type = ShapeType::Mesh;
    mesh.mesh = cube;
    // One negative factor mirrors the mesh and reverses its winding, so the triangles must be
    // flipped back. Two negatives, as in (2, −3, −1), amount to a half turn and must not flip: the
    // sign of the product of all three decides.
    for (Vec3 scale : {Vec3(1), Vec3(-1, 1, 1), Vec3(2, -3, -1)}) {
        std::vector<Vec3> vertices;
        std::vector<uint32_t> indices;
        AppendTriangles(ApplyScale(mesh, scale), Vec3(0), Quat(1, 0, 0, 0), vertices, indices);
        ASSERT_EQ(indices.size(), 36u);
        for (size_t t = 0; t < indices.size(); t += 3) {
            const Vec3 a = vertices[indices[t]], b = vertices[indices[t + 1]], c = vertices[indices[t + 2]];
            // The cube is centred on the origin, so a + b + c, three times the centroid, already
            // points outwards.
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), a + b + c), 0) << scale.x << scale.y << scale.z;
        }
    }
}

TEST(FindPrimitiveMesh, KnowsBoxCylinderAndPlane) {
    const auto cylinder = FindPrimitiveMesh("cylinder");
    const auto plane = FindPrimitiveMesh("plane");
    ASSERT_TRUE(cylinder && plane);
    EXPECT_EQ(FindPrimitiveMesh("cylinder"), cylinder);  // shared, not remade
    EXPECT_EQ(FindPrimitiveMesh("cone"), nullptr);
    EXPECT_TRUE(IsClosedAndConsistent(cylinder->vertices, cylinder->indices));
    for (Vec3 v : cylinder->vertices) {
        EXPECT_NEAR(std::abs(v.y), 1, 1e-6f);
        // An upper bound and not an equality, so corners inside the rim are allowed too.
        EXPECT_LE(std::hypot(v.x, v.z), 0.5f + 1e-6f);
    }
    // The plane faces +Y: 10 by 10 in two triangles.
    ASSERT_EQ(plane->indices.size(), 6u);
    for (size_t t = 0; t < 6; t += 3) {
        const Vec3 a = plane->vertices[plane->indices[t]], b = plane->vertices[plane->indices[t + 1]],
                   c = plane->vertices[plane->indices[t + 2]];
        // The cross product's length is twice the triangle's area: 2 · 50 = 100. Its plus sign is
        // what shows that the triangle faces up.
        EXPECT_FLOAT_EQ(glm::cross(b - a, c - a).y, 100);
    }
}

}  // namespace
}  // namespace lk::physics
