#include "game/items/item_icon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render.h"

namespace lk {

namespace {

constexpr int kSupersample = 3;
constexpr float kMargin = 0.1f;        // of the icon's width, on each side
constexpr Vec3 kViewEuler{50, 25, 0};  // looking down on the thing from front left
constexpr Vec3 kOutline{0.04f, 0.035f, 0.03f};
constexpr float kAmbient = 0.35f;
constexpr float kPi = 3.14159265358979f;

using Triangles = std::vector<Vec3>;  // three points each

void Triangle(Triangles& out, Vec3 a, Vec3 b, Vec3 c) {
    out.insert(out.end(), {a, b, c});
}

void Quad(Triangles& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    Triangle(out, a, b, c);
    Triangle(out, a, c, d);
}

// Turns a profile of (radius, height) points about the Y axis.
void Lathe(Triangles& out, std::span<const Vec2> profile, int segments) {
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2 * kPi * float(s) / float(segments), a1 = 2 * kPi * float(s + 1) / float(segments);
        auto at = [](Vec2 p, float a) { return Vec3(std::sin(a) * p.x, p.y, std::cos(a) * p.x); };
        for (size_t i = 0; i + 1 < profile.size(); ++i)
            Quad(out, at(profile[i], a0), at(profile[i], a1), at(profile[i + 1], a1), at(profile[i + 1], a0));
    }
}

// A half circle of radius 0.5 from latitude `from` to `to`, lifted by `lift`.
void Arc(std::vector<Vec2>& profile, float from, float to, float lift, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float lat = from + (to - from) * float(i) / float(steps);
        profile.push_back({0.5f * std::cos(lat), 0.5f * std::sin(lat) + lift});
    }
}

// The renderer's primitives at the same sizes: box 1 across, sphere 1 across, cylinder and
// capsule 1 across and 2 tall along Y, quad 1×1 in XY, plane 10×10 in XZ.
bool BuildMesh(std::string_view mesh, Triangles& out) {
    std::vector<Vec2> profile;
    if (mesh == "box") {
        for (int axis = 0; axis < 3; ++axis)
            for (float side : {-0.5f, 0.5f}) {
                Vec3 n(0), u(0), v(0);
                n[axis] = side;
                u[(axis + 1) % 3] = 0.5f;
                v[(axis + 2) % 3] = 0.5f;
                Quad(out, n - u - v, n + u - v, n + u + v, n - u + v);
            }
    } else if (mesh == "cylinder") {
        profile = {{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}};
        Lathe(out, profile, 20);
    } else if (mesh == "sphere") {
        Arc(profile, -kPi / 2, kPi / 2, 0, 8);
        Lathe(out, profile, 16);
    } else if (mesh == "capsule") {
        Arc(profile, -kPi / 2, 0, -0.5f, 4);
        Arc(profile, 0, kPi / 2, 0.5f, 4);
        Lathe(out, profile, 16);
    } else if (mesh == "quad") {
        Quad(out, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
    } else if (mesh == "plane") {
        Quad(out, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5});
    } else {
        return false;
    }
    return true;
}

struct Raster {
    int width;
    std::vector<float> depth;
    std::vector<Vec3> colour;
    std::vector<uint8_t> covered;

    explicit Raster(int w)
        : width(w),
          depth(size_t(w * w), std::numeric_limits<float>::infinity()),
          colour(size_t(w * w), Vec3(0)),
          covered(size_t(w * w), 0) {}

    void Fill(Vec3 a, Vec3 b, Vec3 c, Vec3 shade) {
        const float area = Edge(a, b, c);
        if (std::abs(area) < 1e-12f)
            return;
        const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(width - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(width - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vec3 p(float(x) + 0.5f, float(y) + 0.5f, 0);
                const float wa = Edge(b, c, p) / area, wb = Edge(c, a, p) / area, wc = Edge(a, b, p) / area;
                if (wa < 0 || wb < 0 || wc < 0)
                    continue;
                const size_t i = size_t(y * width + x);
                const float z = wa * a.z + wb * b.z + wc * c.z;
                if (z >= depth[i])
                    continue;
                depth[i] = z;
                colour[i] = shade;
                covered[i] = 1;
            }
    }
    static float Edge(Vec3 a, Vec3 b, Vec3 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    }

    // Grows the silhouette by `radius` pixels, across then down; the new ring is the outline.
    std::vector<uint8_t> Ring(int radius) const {
        auto grow = [&](const std::vector<uint8_t>& in, int dx, int dy) {
            std::vector<uint8_t> out(in.size(), 0);
            for (int y = 0; y < width; ++y)
                for (int x = 0; x < width; ++x)
                    for (int d = -radius; d <= radius; ++d) {
                        const int nx = x + d * dx, ny = y + d * dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= width || !in[size_t(ny * width + nx)])
                            continue;
                        out[size_t(y * width + x)] = 1;
                        break;
                    }
            return out;
        };
        std::vector<uint8_t> ring = grow(grow(covered, 1, 0), 0, 1);
        for (size_t i = 0; i < ring.size(); ++i)
            ring[i] = ring[i] && !covered[i];
        return ring;
    }
};

uint8_t ToByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

ImageData RasterizeIcon(std::span<const IconPart> parts, int size) {
    const Quat toView = glm::inverse(QuatFromEuler(kViewEuler));
    const Vec3 light = glm::normalize(Vec3(-0.5f, 0.8f, -0.6f));  // towards the light, in view space
    struct Shaded {
        Triangles points;
        Color color;
    };
    std::vector<Shaded> meshes;
    Vec2 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    for (const IconPart& part : parts) {
        Shaded shaded{{}, part.color};
        if (!BuildMesh(part.mesh, shaded.points))
            continue;
        for (Vec3& p : shaded.points) {
            p = toView * Vec3(part.transform * Vec4(p, 1));
            lo = glm::min(lo, Vec2(p));
            hi = glm::max(hi, Vec2(p));
        }
        meshes.push_back(std::move(shaded));
    }
    const int width = size * kSupersample;
    Raster canvas(width);
    const Vec2 extent = hi - lo;
    if (!meshes.empty() && std::max(extent.x, extent.y) > 0) {
        const float scale = float(width) * (1 - 2 * kMargin) / std::max(extent.x, extent.y);
        const Vec2 centre = (lo + hi) * 0.5f;
        auto toPixels = [&](Vec3 p) {
            return Vec3((p.x - centre.x) * scale + float(width) / 2,
                        (p.y - centre.y) * scale + float(width) / 2, p.z);
        };
        for (const Shaded& mesh : meshes)
            for (size_t i = 0; i < mesh.points.size(); i += 3) {
                const Vec3 a = mesh.points[i], b = mesh.points[i + 1], c = mesh.points[i + 2];
                Vec3 normal = glm::cross(b - a, c - a);
                if (glm::dot(normal, normal) < 1e-20f)
                    continue;
                normal = glm::normalize(normal);
                if (normal.z > 0)
                    normal = -normal;  // the side that faces the viewer is the lit one
                const float lit = kAmbient + (1 - kAmbient) * std::max(0.0f, glm::dot(normal, light));
                canvas.Fill(toPixels(a), toPixels(b), toPixels(c),
                            Vec3(mesh.color.r, mesh.color.g, mesh.color.b) * lit);
            }
    }
    const std::vector<uint8_t> outline = canvas.Ring(kSupersample);
    ImageData image{size, size, 4, std::vector<uint8_t>(size_t(size * size * 4), 0)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Vec3 sum(0);
            int hits = 0;
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const size_t i = size_t((y * kSupersample + sy) * width + x * kSupersample + sx);
                    if (canvas.covered[i])
                        sum += canvas.colour[i];
                    else if (outline[i])
                        sum += kOutline;
                    else
                        continue;
                    ++hits;
                }
            if (hits == 0)
                continue;
            uint8_t* px = &image.pixels[size_t((y * size + x) * 4)];
            const Vec3 mean = sum / float(hits);
            for (int c = 0; c < 3; ++c)
                px[c] = ToByte(mean[c]);
            px[3] = ToByte(float(hits) / float(kSupersample * kSupersample));
        }
    return image;
}

namespace {
// Shown when the item itself is: its own activation and that of everything between.
bool PartOfTheModel(const MeshRenderer& renderer, const SceneObject& item) {
    for (const SceneObject* o = &renderer.Object(); o != &item; o = o->Parent())
        if (!o->ActiveSelf())
            return false;
    return renderer.Enabled();
}
}  // namespace

std::shared_ptr<Sprite> RenderItemIcon(const SceneObject& item, int size) {
    std::vector<MeshRenderer*> renderers;
    item.GetComponentsInChildren(renderers, true);
    std::vector<IconPart> parts;
    const Mat4 toItem = item.WorldToLocal();
    for (MeshRenderer* renderer : renderers)
        if (PartOfTheModel(*renderer, item))
            parts.push_back({renderer->MeshName(), toItem * renderer->Object().LocalToWorld(),
                             renderer->GetMaterial().MainColor()});
    if (parts.empty())
        return nullptr;
    return Sprite::Make(RasterizeIcon(parts, size));
}

}  // namespace lk
