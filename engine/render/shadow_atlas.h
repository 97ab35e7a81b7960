#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/render/frame.h"
#include "engine/render/gl_program.h"
#include "engine/render/mesh_library.h"
#include "engine/render/render_target.h"
#include "engine/render/view_math.h"

namespace lk::render {

/// Where a light's shadow lives in the atlas: the first of its six face tiles, origin and size in
/// atlas uv (size 0: not shadowed).
struct ShadowSlot {
    Vec4 tile{0};
};

/// Shadow maps of the nearest shadowed point and spot lights in one depth atlas, a row of six
/// cube faces per light: spot lights too, so the surface shader has one lookup for every light.
/// A face is redrawn only when its light moves or an object that can shadow it inside that face
/// moves, so a still scene costs nothing after its first frame and someone walking past a lamp
/// redraws the one or two faces he is seen in. Render phase, before the cameras draw.
class ShadowAtlas {
public:
    bool Init(std::string& error);
    void SetQuality(int tileSize, int maxLights);
    /// Decides the shadowed lights for this frame (nearest to `viewer` first), redraws stale faces
    /// and returns how many rows had a face drawn.
    int Update(const FrameDesc& frame, Vec3 viewer, const MeshLibrary& meshes);
    /// How many cube faces the last Update() drew.
    int FacesDrawn() const { return facesDrawn_; }
    /// The slot of frame light `lightIndex` after Update().
    const ShadowSlot& Slot(size_t lightIndex) const { return slots_[lightIndex]; }
    uint32_t Texture() const { return atlas_.Depth(); }
    Vec2 Texel() const;
    bool Enabled() const { return tileSize_ > 0 && maxLights_ > 0; }

private:
    struct Row {
        uint64_t lightId = 0;
        std::array<uint64_t, 6> faces{};  // what each face was drawn from
        bool used = false, drawn = false;
    };
    static uint64_t FaceSignature(const FrameDesc& frame, const LightItem& light, const Frustum& frustum);
    void BeginRow(const LightItem& light, const MeshLibrary& meshes);
    void DrawFace(const FrameDesc& frame, const LightItem& light, const Mat4& viewProjection,
                  const Frustum& frustum, int tileX, int tileY, const MeshLibrary& meshes);

    GlProgram program_;
    int uModel_ = -1, uViewProjection_ = -1, uLight_ = -1;
    RenderTarget atlas_{TargetFormat::DepthOnly, true};
    int tileSize_ = -1, maxLights_ = -1;
    int facesDrawn_ = 0;
    std::vector<Row> rows_;
    std::vector<ShadowSlot> slots_;
    std::vector<uint32_t> candidates_;
};

}  // namespace lk::render
