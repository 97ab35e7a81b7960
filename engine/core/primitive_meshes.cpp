/*
 * Generates the engine's basic shapes as indexed triangle meshes. Each shape's Build function
 * wraps an empty mesh in a Builder and adds parts to it: grids bent into boxes, tubes, spheres and
 * planes, or fans for discs. Builder settles the winding and grows the bounding radius as it goes,
 * so the parts need not care which way round a triangle is given. AppendSolidTriangles turns such
 * a mesh into solid geometry, merging the vertices that rendering needs split and reversing the
 * winding.
 */
#include "engine/core/primitive_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lk {

namespace {

constexpr float kPi = 3.14159265358979f;

// Holds a reference to the mesh, which must outlive it; indices count from the start of that mesh,
// so several parts can share one.
class Builder {
public:
    explicit Builder(MeshData& mesh) : mesh_(mesh) {}

    // Returns the index of the new vertex. The radius is measured from the origin, not the shape's
    // centre, and n must not be zero, since it is normalised.
    uint32_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
        mesh_.vertices.push_back({p, glm::normalize(n), uv});
        mesh_.boundingRadius = std::max(mesh_.boundingRadius, glm::length(p));
        return uint32_t(mesh_.vertices.size() - 1);
    }

    // Front faces are counter-clockwise on screen. In the engine's left-handed frame that means
    // the edge cross product points away from the viewer, i.e. against the outward normal.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const MeshVertex& va = mesh_.vertices[a];
        Vec3 edgeCross =
            glm::cross(mesh_.vertices[b].position - va.position, mesh_.vertices[c].position - va.position);
        Vec3 normal = va.normal + mesh_.vertices[b].normal + mesh_.vertices[c].normal;
        // BuildQuad's first triangle has edge cross (0, 0, 1) and summed normals (0, 0, -3); the
        // dot product is -3, so its order stands.
        if (glm::dot(edgeCross, normal) > 0)
            std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    // Corners must run round the outline, since the split follows the diagonal from a to c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A grid of (columns+1)×(rows+1) vertices from `point(u, v)` with u, v in 0..1.
    template <class PointFn, class NormalFn>
    void Grid(int columns, int rows, PointFn point, NormalFn normal) {
        uint32_t first = uint32_t(mesh_.vertices.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                // columns and rows must be at least 1, as both are divisors.
                Vec2 uv{float(c) / float(columns), float(r) / float(rows)};
                Vertex(point(uv), normal(uv), uv);
            }
        // Each row holds columns + 1 vertices: with 24 columns, at(0, 1) is first + 25.
        auto at = [&](int c, int r) { return first + uint32_t(r * (columns + 1) + c); };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                Quad(at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1));
    }

private:
    MeshData& mesh_;
};

// u = 0 lies on +Z and u = 0.25 on +X; u = 1 comes back to the start.
Vec3 Around(float u, float radius, float y) {
    float a = u * 2 * kPi;
    return {std::sin(a) * radius, y, std::cos(a) * radius};
}

void AddBox(Builder& b, Vec3 half) {
    // Each face: outward normal and two in-plane axes spanning it.
    const Vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                              {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                              {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : faces) {
        Vec3 n = f[0], u = f[1], v = f[2];
        // Faces share no vertices, which keeps each one's normal flat: 6 × 4 = 24 vertices. With
        // half (1, 2, 3), the +X face at t = (0, 0) gives (2, 4, 6) × (0.5, -0.5, -0.5) = (1, -2,
        // -3).
        b.Grid(
            1, 1, [&](Vec2 t) { return 2.0f * half * (0.5f * n + (t.x - 0.5f) * u + (t.y - 0.5f) * v); },
            [&](Vec2) { return n; });
    }
}

void AddDisc(Builder& b, float radius, float y, Vec3 n, int segments) {
    uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        Vec3 p = Around(float(i) / float(segments), radius, y);
        uint32_t v = b.Vertex(p, n, {0.5f + p.x * (0.5f / radius), 0.5f + p.z * (0.5f / radius)});
        if (i > 0)
            b.Triangle(centre, v - 1, v);
    }
}

// The first and last columns coincide in space but carry u = 0 and u = 1, so a texture does not
// run backwards across the last segment.
void AddTube(Builder& b, float radius, float halfLength, int segments) {
    b.Grid(
        segments, 1, [=](Vec2 t) { return Around(t.x, radius, (t.y * 2 - 1) * halfLength); },
        [](Vec2 t) { return Around(t.x, 1, 0); });
}

// A band of a sphere from latitude `fromLat` to `toLat` (radians, −π/2 is the south pole), moved
// up by `lift`: a whole sphere, or one cap of a capsule.
void AddSphereBand(Builder& b, float radius, float fromLat, float toLat, float lift, int segments,
                   int rings) {
    // On a unit sphere the point is its own normal. At a pole the cosine is about 0, so a whole
    // row of vertices lands on one spot.
    auto normal = [=](Vec2 t) {
        float lat = fromLat + (toLat - fromLat) * t.y;
        return Around(t.x, std::cos(lat), std::sin(lat));
    };
    b.Grid(
        segments, rings,
        [=](Vec2 t) {
            return radius * normal(t) + Vec3{0, lift, 0};
        },
        normal);
}

}  // namespace

MeshData BuildBox(Vec3 halfExtents) {
    MeshData mesh;
    Builder b(mesh);
    AddBox(b, halfExtents);
    return mesh;
}

MeshData BuildCylinder(float radius, float halfLength, int segments, bool withEnds) {
    MeshData mesh;
    Builder b(mesh);
    AddTube(b, radius, halfLength, segments);
    if (withEnds) {
        AddDisc(b, radius, halfLength, {0, 1, 0}, segments);
        AddDisc(b, radius, -halfLength, {0, -1, 0}, segments);
    }
    return mesh;
}

MeshData BuildSphere(float radius, int segments, int rings) {
    MeshData mesh;
    Builder b(mesh);
    AddSphereBand(b, radius, -kPi / 2, kPi / 2, 0, segments, rings);
    return mesh;
}

// halfLength covers the straight part alone: radius 0.5 and halfLength 0.5 make a capsule 2 units
// tall.
MeshData BuildCapsule(float radius, float halfLength, int segments, int ringsPerCap) {
    MeshData mesh;
    Builder b(mesh);
    AddSphereBand(b, radius, 0, kPi / 2, halfLength, segments, ringsPerCap);
    AddSphereBand(b, radius, -kPi / 2, 0, -halfLength, segments, ringsPerCap);
    AddTube(b, radius, halfLength, segments);
    return mesh;
}

MeshData BuildPlane(float size, int cellsPerSide) {
    MeshData mesh;
    Builder b(mesh);
    b.Grid(
        cellsPerSide, cellsPerSide,
        [=](Vec2 t) {
            return Vec3{t.x * size - size / 2, 0, t.y * size - size / 2};
        },
        [](Vec2) { return kUp; });
    return mesh;
}

MeshData BuildQuad() {
    MeshData mesh;
    Builder b(mesh);
    b.Grid(
        1, 1,
        [](Vec2 t) {
            return Vec3{t.x - 0.5f, t.y - 0.5f, 0};
        },
        [](Vec2) { return -kForward; });
    return mesh;
}

MeshData BuildPrimitive(PrimitiveMesh kind) {
    constexpr int kSegments = 24;
    switch (kind) {
        case PrimitiveMesh::Box:
            return BuildBox(Vec3(0.5f));
        case PrimitiveMesh::Cylinder:
            return BuildCylinder(0.5f, 1, kSegments);
        case PrimitiveMesh::Tube:
            return BuildCylinder(0.5f, 1, kSegments, false);
        case PrimitiveMesh::Capsule:
            return BuildCapsule(0.5f, 0.5f, kSegments, 8);
        case PrimitiveMesh::Sphere:
            return BuildSphere(0.5f, kSegments, 16);
        case PrimitiveMesh::Plane:
            return BuildPlane(10, 10);
        case PrimitiveMesh::Quad:
            return BuildQuad();
    }
    return {};
}

float PrimitiveBoundingRadius(PrimitiveMesh kind) {
    // Filled once, on the first call, by generating every shape; this relies on the enum values
    // running from 0 to kPrimitiveMeshCount - 1.
    static const std::array<float, kPrimitiveMeshCount> radii = [] {
        std::array<float, kPrimitiveMeshCount> r{};
        for (int k = 0; k < kPrimitiveMeshCount; ++k)
            r[size_t(k)] = BuildPrimitive(PrimitiveMesh(k)).boundingRadius;
        return r;
    }();
    return radii[size_t(kind)];
}

void AppendSolidTriangles(const MeshData& mesh, std::vector<Vec3>& vertices, std::vector<uint32_t>& indices) {
    // Seam and pole corners differ by rounding only (sin 2π is not quite 0): a millionth of the
    // mesh's size apart counts as the same point.
    const float tolerance = 1e-5f * std::max(mesh.boundingRadius, 1e-3f);
    const uint32_t base = uint32_t(vertices.size());
    std::vector<uint32_t> merged(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3 p = mesh.vertices[i].position;
        uint32_t found = uint32_t(vertices.size());
        // The search starts at base, so points are merged within this mesh and never with geometry
        // already in the list. A box's 24 vertices come down to 8.
        for (uint32_t k = base; k < vertices.size(); ++k)
            if (glm::all(glm::lessThanEqual(glm::abs(vertices[k] - p), Vec3(tolerance)))) {
                found = k;
                break;
            }
        if (found == vertices.size())
            vertices.push_back(p);
        merged[i] = found;
    }
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t a = merged[mesh.indices[t]], b = merged[mesh.indices[t + 1]],
                       c = merged[mesh.indices[t + 2]];
        // Quads at a pole have two corners merged, so one of their two triangles has no area and
        // is dropped.
        if (a == b || b == c || a == c)
            continue;
        indices.insert(indices.end(), {a, c, b});  // the renderer's winding turned outwards
    }
}

}  // namespace lk
