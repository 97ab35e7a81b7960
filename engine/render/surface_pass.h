#pragma once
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
/// rejected early), then blended ones back to front. Each draw gets its own strongest lights in a
/// fixed number of slots (the quality profile's); light uniforms are re-sent only when the set
/// changes from the previous draw. Render phase.
class SurfacePass {
public:
    bool Init(std::string& error);
    /// Rebuilds the program for the quality profile: light slots per draw, how many of them look
    /// shadows up, and four shadow taps or one.
    bool SetVariant(int lights, int shadowedLights, bool softShadows, std::string& error);
    /// Sets the camera's view, lighting and fog for the draws that follow.
    void BeginCamera(const FrameDesc& frame, const CameraItem& camera, const ShadowAtlas& shadows);
    /// Returns the number of draw calls made.
    int DrawOpaque(const FrameDesc& frame, TextureCache& textures, const ShadowAtlas& shadows,
                   const MeshLibrary& meshes);
    int DrawBlended(const FrameDesc& frame, TextureCache& textures, const ShadowAtlas& shadows,
                    const MeshLibrary& meshes);

private:
    struct Uniforms {
        int model, normalMatrix, viewProjection, objectScale, tiling, color, emission, specular;
        int cameraPosition, ambientSky, ambientGround, fogColor, fogParams;
        int lightPositionRange, lightColor, lightDirection, lightSpot, lightShadow;
        int shadowTexel;
    };
    struct Variant {
        int lights = 4, shadowed = 0;
        bool soft = false;
        friend bool operator==(const Variant&, const Variant&) = default;
    };
    bool Build(const Variant& variant, std::string& error);
    int DrawList(const std::vector<uint32_t>& list, const FrameDesc& frame, TextureCache& textures,
                 const ShadowAtlas& shadows, const MeshLibrary& meshes);
    void SendLights(const FrameDesc& frame, const LightSet& set, const ShadowAtlas& shadows);

    std::unique_ptr<GlProgram> program_;
    Uniforms u_{};
    Variant variant_;
    Mat4 viewProjection_{1};
    Vec3 cameraPosition_{0};
    std::vector<uint32_t> opaque_, blended_;
    std::vector<float> distances_;
    LightSet sentLights_;
    bool lightsSent_ = false;
};

}  // namespace lk::render
