#pragma once
#include <memory>
#include <string>

#include "engine/render/ao_pass.h"
#include "engine/render/frame.h"
#include "engine/render/line_pass.h"
#include "engine/render/mesh_library.h"
#include "engine/render/overlay_pass.h"
#include "engine/render/particle_pass.h"
#include "engine/render/picture_pass.h"
#include "engine/render/post_pass.h"
#include "engine/render/render_target.h"
#include "engine/render/shadow_atlas.h"
#include "engine/render/surface_pass.h"
#include "engine/render/texture_cache.h"

namespace lk::render {

struct FrameCounters {
    int cameras = 0;
    int drawCalls = 0;
    int lights = 0;
    int particles = 0;
    int shadowMapsRendered = 0;
    int shadowFacesRendered = 0;
    int shaderBuilds = 0;
};

/// Turns a FrameDesc into pixels with the current GL context: shadow maps, then every camera in
/// order into the scene target at the render size (opaque surfaces, ambient occlusion for the
/// main camera, debug lines, blended surfaces, particles), then post-processing into the output
/// target at the window size, then the interface overlay. The output stays readable until the
/// next frame, for Present and screenshots. Owns every GL resource it uses.
class Renderer {
public:
    /// Null with the reason in `error` when a shader does not build.
    static std::unique_ptr<Renderer> Create(std::string& error);

    void SetQuality(const GpuQuality& quality);
    void Render(const FrameDesc& frame, int renderWidth, int renderHeight, int outputWidth, int outputHeight);
    /// Draws the overlay list, given in screen pixels, over the output.
    void DrawOverlay(float screenWidth, float screenHeight);
    /// Copies the output to the window's framebuffer (before the swap).
    void CopyToWindow(int windowWidth, int windowHeight);
    /// The output as RGBA8 rows bottom to top.
    void ReadOutput(ImageData& out) const;
    /// Draws every waiting picture and hands each to its requester; leaves the output as it was.
    void DrawPictures(ModelPictures& pictures);

    OverlayPass& Overlay() { return overlay_; }
    TextureCache& Textures() { return *textures_; }
    const FrameCounters& Counters() const { return counters_; }
    int SceneWidth() const { return scene_.Width(); }
    int SceneHeight() const { return scene_.Height(); }

private:
    Renderer() = default;
    bool Init(std::string& error);
    void DrawCamera(const FrameDesc& frame, const CameraItem& camera, bool first);

    GpuQuality quality_;
    std::unique_ptr<MeshLibrary> meshes_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<FullscreenTriangle> triangle_;
    ShadowAtlas shadows_;
    SurfacePass surfaces_;
    AoPass ao_;
    PostPass post_;
    ParticlePass particles_;
    LinePass lines_;
    OverlayPass overlay_;
    PicturePass pictures_;
    RenderTarget scene_{TargetFormat::Hdr, true};
    RenderTarget output_{TargetFormat::Ldr, false};
    FrameCounters counters_;
};

}  // namespace lk::render
