/*
 * Generates the vertices and indices of the built-in shapes. BuildPrimitive picks a shape
 * function, which feeds positions, normals and texture coordinates to a Builder that appends them
 * to one MeshData. Most surfaces are grids: a function maps u, v to a point, another to a normal,
 * and the cells become triangles. Winding is settled per triangle from the normals, so shape code
 * may list corners in either direction but must supply outward normals.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>

namespace lk::render {

namespace {

constexpr float kPi = 3.14159265358979f;

class Builder {
public:
    explicit Builder(MeshData& mesh) : mesh_(mesh) {}

    // Returns the new vertex's index for use in Triangle. The normal may have any length except
    // zero. The bounding radius grows with each vertex: a box corner at (0.5, 0.5, 0.5) brings it
    // to about 0.866.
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
        // Both discs of a cylinder pass their corners in the same order, which gives a cross
        // product along +Y. The top one, with normal +Y, is swapped here; the bottom one, with
        // normal -Y, is kept.
        if (glm::dot(edgeCross, normal) > 0)
            std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A grid of (columns+1)×(rows+1) vertices from `point(u, v)` with u, v in 0..1.
    template <class PointFn, class NormalFn>
    void Grid(int columns, int rows, PointFn point, NormalFn normal) {
        // The mesh may already hold other parts of the shape, so the grid's indices are offset by
        // the vertices before it.
        uint32_t first = uint32_t(mesh_.vertices.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                // On a closed shape the columns at u = 0 and u = 1 share positions but not texture
                // coordinates, so the texture does not run backwards across the last cell.
                Vec2 uv{float(c) / float(columns), float(r) / float(rows)};
                Vertex(point(uv), normal(uv), uv);
            }
        // With 24 columns a row holds 25 vertices, so column 3 of row 1 is first + 28.
        auto at = [&](int c, int r) { return first + uint32_t(r * (columns + 1) + c); };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                Quad(at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1));
    }

private:
    MeshData& mesh_;
};

// Faces share no vertices, so each corner exists three times with a different normal and the edges
// stay sharp. On the +X face, t = (0, 0) gives the corner (0.5, -0.5, -0.5).
void AddBox(Builder& b) {
    // Each face: outward normal and two in-plane axes spanning it.
    const Vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                              {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                              {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : faces) {
        Vec3 n = f[0], u = f[1], v = f[2];
        b.Grid(
            1, 1, [&](Vec2 t) { return 0.5f * n + (t.x - 0.5f) * u + (t.y - 0.5f) * v; },
            [&](Vec2) { return n; });
    }
}

// Goes once around the Y axis as u runs from 0 to 1, starting at +Z and reaching +X at 0.25.
// Callers also use it for normals, with y as the vertical part.
Vec3 Around(float u, float radius, float y) {
    float a = u * 2 * kPi;
    return {std::sin(a) * radius, y, std::cos(a) * radius};
}

void AddDisc(Builder& b, float y, Vec3 n, int segments) {
    uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    // The rim's first point is added again at the end to close the disc. The first pass only
    // places a vertex, since a triangle needs two rim points.
    for (int i = 0; i <= segments; ++i) {
        Vec3 p = Around(float(i) / float(segments), 0.5f, y);
        uint32_t v = b.Vertex(p, n, {0.5f + p.x, 0.5f + p.z});
        if (i > 0)
            b.Triangle(centre, v - 1, v);
    }
}

void AddTube(Builder& b, int segments) {
    b.Grid(
        segments, 1, [](Vec2 t) { return Around(t.x, 0.5f, t.y * 2 - 1); },
        [](Vec2 t) { return Around(t.x, 1, 0); });
}

void AddCylinder(Builder& b) {
    const int segments = 24;
    AddTube(b, segments);
    AddDisc(b, 1, {0, 1, 0}, segments);
    AddDisc(b, -1, {0, -1, 0}, segments);
}

// A band of a sphere of diameter 1 from latitude `fromLat` to `toLat` (radians, −π/2 is the south
// pole), moved up by `lift`: a whole sphere, or the two caps of a capsule.
void AddSphereBand(Builder& b, float fromLat, float toLat, float lift, int segments, int rings) {
    // cos and sin of the latitude make this a unit vector, so half of it is also the point on a
    // sphere of radius 0.5.
    auto normal = [=](Vec2 t) {
        float lat = fromLat + (toLat - fromLat) * t.y;
        return Around(t.x, std::cos(lat), std::sin(lat));
    };
    b.Grid(
        segments, rings,
        [=](Vec2 t) {
            return 0.5f * normal(t) + Vec3{0, lift, 0};
        },
        normal);
}

void AddCapsule(Builder& b) {
    const int segments = 24;
    // Each cap is 0.5 tall and moved 0.5 from the centre, so the ends reach y = 1 and -1 and the
    // side between them spans only -0.5 to 0.5. Normals are horizontal where they meet, which
    // keeps the shading smooth.
    AddSphereBand(b, 0, kPi / 2, 0.5f, segments, 8);
    AddSphereBand(b, -kPi / 2, 0, -0.5f, segments, 8);
    b.Grid(
        segments, 1, [](Vec2 t) { return Around(t.x, 0.5f, t.y - 0.5f); },
        [](Vec2 t) { return Around(t.x, 1, 0); });
}

}  // namespace

// A value outside the enum matches no case and yields an empty mesh with radius 0.
MeshData BuildPrimitive(PrimitiveMesh kind) {
    MeshData mesh;
    Builder b(mesh);
    switch (kind) {
        case PrimitiveMesh::Box:
            AddBox(b);
            break;
        case PrimitiveMesh::Cylinder:
            AddCylinder(b);
            break;
        case PrimitiveMesh::Tube:
            AddTube(b, 24);
            break;
        case PrimitiveMesh::Capsule:
            AddCapsule(b);
            break;
        case PrimitiveMesh::Sphere:
            AddSphereBand(b, -kPi / 2, kPi / 2, 0, 24, 16);
            break;
        case PrimitiveMesh::Plane:
            b.Grid(
                10, 10,
                [](Vec2 t) {
                    return Vec3{t.x * 10 - 5, 0, t.y * 10 - 5};
                },
                [](Vec2) { return kUp; });
            break;
        case PrimitiveMesh::Quad:
            b.Grid(
                1, 1,
                [](Vec2 t) {
                    return Vec3{t.x - 0.5f, t.y - 0.5f, 0};
                },
                [](Vec2) { return -kForward; });
            break;
    }
    return mesh;
}

}  // namespace lk::render
