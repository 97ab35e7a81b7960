#pragma once
// What the renderer draws in one frame, as plain data: filled from the scene's behaviours in the
// render phase (or directly by tests), then handed to the GPU passes. Vectors keep their storage
// from frame to frame, so a steady frame allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/primitive_meshes.h"

namespace lk {
class Texture;
}

namespace lk::render {

enum class BlendMode : uint8_t { Opaque, Alpha, Additive };
enum class LightKind : uint8_t { Point, Spot, Directional };

struct SurfaceParams {
    Color color;                       // linear; alpha is used by blended surfaces
    Vec3 emission{0};                  // linear, added to the lit colour
    float glossiness = 0.3f;           // 0 rough, 1 polished
    float specular = 0.15f;            // strength of the highlight
    const Texture* texture = nullptr;  // null: white
    Vec2 tiling{1, 1};
    bool uvInMetres = false;  // box, plane and quad faces repeat the texture per metre
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;  // back faces are drawn too, lit from their own side
};

struct DrawItem {
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Mat4 model{1};
    Vec3 scale{1};   // the object's world scale, for metre-based texture coordinates
    Vec3 centre{0};  // world bounding sphere
    float radius = 1;
    LayerMask layerBit = 1;
    bool castShadows = true;
    SurfaceParams surface;
};

struct LightItem {
    LightKind kind = LightKind::Point;
    Vec3 position{0};
    Vec3 direction{0, 0, 1};  // where the light shines (spot, directional)
    Vec3 color{1};            // linear colour × intensity
    float range = 10;
    float spotAngle = 30;  // full cone angle, degrees
    bool shadows = false;
    uint64_t id = 0;  // stable per light, so cached shadow maps follow it
};

struct CameraItem {
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 position{0};
    float nearClip = 0.1f, farClip = 100;
    LayerMask cullingMask = kAllLayers;
    bool clearColor = true;  // false: keep the colour of earlier cameras and clear depth only
    Color background{0, 0, 0, 1};
    bool isMain = false;  // gets ambient occlusion and the debug lines
};

enum class FogMode : uint8_t { Off, Linear, Exponential };

struct Environment {
    Color ambient{0.05f, 0.05f, 0.06f, 1};
    FogMode fog = FogMode::Off;
    Color fogColor{0, 0, 0, 1};
    float fogDensity = 0.05f;
    float fogStart = 0, fogEnd = 30;
};

struct PostParams {
    float exposure = 0;  // stops: the image is scaled by 2^exposure before tone mapping
    bool ambientOcclusion = false;
    float aoIntensity = 1;
    float aoRadius = 0.5f;  // metres
    float vignette = 0.25f;
};

/// Billboards of one emitter, drawn as camera-facing quads.
enum class ParticleLook : uint8_t { Flame, Spark, Puff };
struct ParticleVertex {
    Vec3 position;
    float size;
    Vec4 color;  // linear; additive batches ignore alpha
    float rotation;
    float seed;  // varies the puff pattern between particles
};
struct ParticleBatch {
    BlendMode blend = BlendMode::Additive;
    ParticleLook look = ParticleLook::Flame;
    LayerMask layerBit = 1;
    uint32_t first = 0, count = 0;  // range in FrameDesc::particles
};

struct LineVertex {
    Vec3 position;
    Color color;
};

struct FrameDesc {
    std::vector<CameraItem> cameras;  // in drawing order (ascending depth)
    std::vector<DrawItem> draws;
    std::vector<LightItem> lights;
    std::vector<ParticleVertex> particles;
    std::vector<ParticleBatch> particleBatches;
    std::vector<LineVertex> lines;  // pairs
    Environment environment;
    PostParams post;

    void Clear() {
        cameras.clear();
        draws.clear();
        lights.clear();
        particles.clear();
        particleBatches.clear();
        lines.clear();
    }
};

/// How much the GPU may spend, from the quality profile.
struct GpuQuality {
    int maxTextureSize = 1024;
    int shadowMapSize = 0;  // 0: no shadows
    int maxShadowedLights = 0;
    bool softShadows = false;  // four filtered taps per lookup instead of one
    int maxLightsPerDraw = 8;
    int aoSamples = 8;
    int aoDivisor = 2;  // occlusion is worked out at 1/aoDivisor of the render size
    float anisotropy = 1;
};

}  // namespace lk::render
