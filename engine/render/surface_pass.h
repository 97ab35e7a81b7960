#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/frame.h"
#include "engine/render/gl_program.h"
#include "engine/render/light_selection.h"
#include "engine/render/mesh_library.h"
#include "engine/render/shadow_atlas.h"
#include "engine/render/texture_cache.h"
#include "engine/render/view_math.h"

namespace lk::render {

/// Forward-lit meshes for one camera: opaque surfaces front to back (so hidden pixels are
/// rejected early), then blended ones back to front. Each draw gets its own strongest lights, at
/// most the quality profile's number, and is drawn by the build of the shader with exactly as
/// many light slots and shadow lookups as it uses: a wall lit by one lamp pays for one light, not
/// for the level's eight. Builds are made on first use and kept until the profile changes; light
/// uniforms are re-sent only when a build's set changes from its previous draw. Render phase.
class SurfacePass {
public:
    bool Init(std::string& error);
    /// Sets the quality profile: at most `lights` lights per draw, the first `shadowedLights` of
    /// them with shadows, four shadow taps or one. Builds the largest variant at once, so a
    /// driver that cannot build the shader says so here.
    bool SetVariant(int lights, int shadowedLights, bool softShadows, std::string& error);
    /// Sets the camera's view, lighting and fog for the draws that follow.
    void BeginCamera(const FrameDesc& frame, const CameraItem& camera, const ShadowAtlas& shadows);
    /// Returns the number of draw calls made.
    int DrawOpaque(const FrameDesc& frame, TextureCache& textures, const ShadowAtlas& shadows,
                   const MeshLibrary& meshes);
    int DrawBlended(const FrameDesc& frame, TextureCache& textures, const ShadowAtlas& shadows,
                    const MeshLibrary& meshes);
    /// How many builds of the shader exist for the current profile (tests, figures).
    int BuiltVariants() const;

private:
    struct Uniforms {
        int model, normalMatrix, viewProjection, objectScale, tiling, color, emission, specular;
        int cameraPosition, ambientSky, ambientGround, fogColor, fogParams;
        int lightPositionRange, lightColor, lightDirection, lightSpot, lightShadow;
        int shadowTexel;
    };
    struct Limits {
        int lights = 4, shadowed = 0;
        bool soft = false;
        friend bool operator==(const Limits&, const Limits&) = default;
    };
    /// The lights of one draw in slot order: shadowed ones first, then the rest.
    struct Placement {
        LightSet slots;
        int shadowedCount = 0;
        friend bool operator==(const Placement& a, const Placement& b) {
            return a.slots == b.slots && a.shadowedCount == b.shadowedCount;
        }
    };
    /// One build of the shader, with its own uniform state.
    struct Program {
        std::unique_ptr<GlProgram> gl;
        Uniforms u{};
        bool failed = false;
        uint32_t camera = 0;  // the camera its view uniforms were last set for
        Placement sent;
        bool lightsSent = false;
    };
    static constexpr int kVariantSide = shaders::kMaxLightsPerDraw + 1;

    bool Build(int lights, int shadowed, Program& out, std::string& error) const;
    Program* ProgramFor(const Placement& placement);
    Placement Place(const FrameDesc& frame, const LightSet& set, const ShadowAtlas& shadows) const;
    void SendCamera(const Program& program) const;
    void SendLights(const FrameDesc& frame, Program& program, const Placement& placement,
                    const ShadowAtlas& shadows) const;
    int DrawList(const std::vector<uint32_t>& list, const FrameDesc& frame, TextureCache& textures,
                 const ShadowAtlas& shadows, const MeshLibrary& meshes, bool fromTheEnd);

    int DrawDepth(const FrameDesc& frame, const MeshLibrary& meshes);

    std::array<Program, kVariantSide * kVariantSide> programs_;
    GlProgram depth_;
    int depthModel_ = -1, depthViewProjection_ = -1;
    Limits limits_;
    const Program* inUse_ = nullptr;
    uint32_t camera_ = 0;
    Mat4 viewProjection_{1};
    Vec3 cameraPosition_{0};
    Environment environment_;
    Vec2 shadowTexel_{0};
    std::vector<uint32_t> opaque_, blended_;
    std::vector<float> distances_;
};

}  // namespace lk::render
