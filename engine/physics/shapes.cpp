#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace lk::physics {
namespace {

constexpr float kMinSize = 0.001f;
constexpr int kCoarseSegments = 8;
constexpr int kCylinderSegments = 16;

struct ProfilePoint {
    float radius, y;
};

// Cyclic permutations of the axes are rotations, so they keep the winding of a lathe built about Y.
Vec3 FromYAxis(Vec3 p, int axis) {
    if (axis == 0)
        return {p.y, p.z, p.x};
    if (axis == 2)
        return {p.z, p.x, p.y};
    return p;
}

struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 center;
    Vec3 operator()(Vec3 local) const { return position + rotation * (center + local); }
};

void AppendTriangle(std::vector<uint32_t>& indices, uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

// A surface of revolution about the local axis, from the bottom pole to the top pole of `profile`.
void AppendLathe(std::span<const ProfilePoint> profile, int axis, int segments, const Placement& place,
                 std::vector<Vec3>& vertices, std::vector<uint32_t>& indices) {
    std::vector<uint32_t> ringStart;
    for (const ProfilePoint& p : profile) {
        ringStart.push_back(uint32_t(vertices.size()));
        const int count = p.radius > 0 ? segments : 1;
        for (int s = 0; s < count; ++s) {
            const float angle = 2 * std::numbers::pi_v<float> * float(s) / float(segments);
            const Vec3 local{p.radius * std::cos(angle), p.y, p.radius * std::sin(angle)};
            vertices.push_back(place(FromYAxis(local, axis)));
        }
    }
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const uint32_t lo = ringStart[i], up = ringStart[i + 1];
        const bool loPole = profile[i].radius <= 0, upPole = profile[i + 1].radius <= 0;
        for (int s = 0; s < segments; ++s) {
            const uint32_t s0 = uint32_t(s), s1 = uint32_t((s + 1) % segments);
            if (loPole) {
                AppendTriangle(indices, lo, up + s0, up + s1);
            } else if (upPole) {
                AppendTriangle(indices, lo + s0, up, lo + s1);
            } else {
                AppendTriangle(indices, lo + s0, up + s0, lo + s1);
                AppendTriangle(indices, lo + s1, up + s0, up + s1);
            }
        }
    }
}

// Each face's corners run so that cross(v1 − v0, v2 − v0) is the face's outward normal.
void AppendBox(Vec3 half, const Placement& place, std::vector<Vec3>& vertices,
               std::vector<uint32_t>& indices) {
    for (int k = 0; k < 3; ++k) {
        for (float sign : {1.0f, -1.0f}) {
            Vec3 n{0}, u{0}, v{0};
            n[k] = sign * half[k];
            u[(k + 1) % 3] = half[(k + 1) % 3];
            v[(k + 2) % 3] = half[(k + 2) % 3];
            Vec3 quad[4] = {n - u - v, n + u - v, n + u + v, n - u + v};
            if (sign < 0)
                std::reverse(std::begin(quad), std::end(quad));
            const uint32_t base = uint32_t(vertices.size());
            for (Vec3 corner : quad)
                vertices.push_back(place(corner));
            AppendTriangle(indices, base, base + 1, base + 2);
            AppendTriangle(indices, base, base + 2, base + 3);
        }
    }
}

// Half a sphere's profile in 45° rings, shifted along the axis by `offset`.
void AppendCapProfile(std::vector<ProfilePoint>& profile, float radius, float offset, bool top) {
    const float c = radius * std::numbers::sqrt2_v<float> / 2;
    if (top) {
        profile.insert(profile.end(), {{radius, offset}, {c, offset + c}, {0, offset + radius}});
    } else {
        profile.insert(profile.end(), {{0, offset - radius}, {c, offset - c}, {radius, offset}});
    }
}

void AppendMesh(const ScaledShape& shape, const Placement& place, std::vector<Vec3>& vertices,
                std::vector<uint32_t>& indices) {
    const uint32_t base = uint32_t(vertices.size());
    for (Vec3 v : shape.mesh->vertices)
        vertices.push_back(place(v * shape.meshScale));
    // A mirroring scale turns every triangle inside out; swapping two corners turns it back.
    const bool mirrored = shape.meshScale.x * shape.meshScale.y * shape.meshScale.z < 0;
    const auto& src = shape.mesh->indices;
    for (size_t i = 0; i + 2 < src.size(); i += 3) {
        if (mirrored) {
            AppendTriangle(indices, base + src[i], base + src[i + 2], base + src[i + 1]);
        } else {
            AppendTriangle(indices, base + src[i], base + src[i + 1], base + src[i + 2]);
        }
    }
}

std::shared_ptr<const TriangleMesh> MakeBoxMesh() {
    auto mesh = std::make_shared<TriangleMesh>();
    AppendBox(Vec3(0.5f), Placement{Vec3(0), Quat(1, 0, 0, 0), Vec3(0)}, mesh->vertices, mesh->indices);
    return mesh;
}

std::shared_ptr<const TriangleMesh> MakeCylinderMesh() {
    auto mesh = std::make_shared<TriangleMesh>();
    const ProfilePoint profile[] = {{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}};
    AppendLathe(profile, 1, kCylinderSegments, Placement{Vec3(0), Quat(1, 0, 0, 0), Vec3(0)}, mesh->vertices,
                mesh->indices);
    return mesh;
}

std::shared_ptr<const TriangleMesh> MakePlaneMesh() {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

}  // namespace

ScaledShape ApplyScale(const ShapeDesc& shape, Vec3 scale) {
    const Vec3 s = glm::abs(scale);
    ScaledShape out;
    out.type = shape.type;
    out.center = shape.center * scale;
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
            const float length = std::max(std::abs(shape.height) * s[a], 2 * out.radius);
            out.halfLength = length / 2 - out.radius;
            break;
        }
        case ShapeType::Mesh:
            out.center = Vec3(0);
            out.meshScale = scale;
            out.mesh = shape.mesh.get();
            break;
    }
    return out;
}

void AppendTriangles(const ScaledShape& shape, Vec3 position, Quat rotation, std::vector<Vec3>& vertices,
                     std::vector<uint32_t>& indices) {
    const Placement place{position, rotation, shape.center};
    std::vector<ProfilePoint> profile;
    switch (shape.type) {
        case ShapeType::Box:
            AppendBox(shape.halfExtents, place, vertices, indices);
            break;
        case ShapeType::Sphere:
            AppendCapProfile(profile, shape.radius, 0, false);
            profile.pop_back();  // the equator ring is shared by both halves
            AppendCapProfile(profile, shape.radius, 0, true);
            AppendLathe(profile, 1, kCoarseSegments, place, vertices, indices);
            break;
        case ShapeType::Capsule:
            AppendCapProfile(profile, shape.radius, -shape.halfLength, false);
            if (shape.halfLength <= 0)
                profile.pop_back();
            AppendCapProfile(profile, shape.radius, shape.halfLength, true);
            AppendLathe(profile, shape.axis, kCoarseSegments, place, vertices, indices);
            break;
        case ShapeType::Mesh:
            if (shape.mesh)
                AppendMesh(shape, place, vertices, indices);
            break;
    }
}

namespace {

struct Primitives {
    std::shared_ptr<const TriangleMesh> box = MakeBoxMesh();
    std::shared_ptr<const TriangleMesh> cylinder = MakeCylinderMesh();
    std::shared_ptr<const TriangleMesh> plane = MakePlaneMesh();
};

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
