#pragma once
#include <string>

#include "engine/render/frame.h"
#include "engine/render/gl_program.h"
#include "engine/render/render_target.h"

namespace lk::render {

/// Screen-space ambient occlusion of the main camera: hemisphere samples against the depth
/// buffer at a fraction of the render size (the quality's), a depth-aware 4×4 blur (four
/// filtered taps), and a multiply over the scene colour before blended surfaces and later
/// cameras draw. Two reduced-size full-screen passes and one full-size.
class AoPass {
public:
    bool Init(std::string& error);
    /// Darkens `scene` in place; leaves `scene` bound.
    void Apply(const RenderTarget& scene, const CameraItem& camera, const PostParams& post,
               const GpuQuality& quality, const FullscreenTriangle& triangle);

private:
    GlProgram occlusion_, blur_, apply_;
    int uProjection_ = -1, uSamples_ = -1, uRadius_ = -1;
    int uBlurTexel_ = -1, uIntensity_ = -1;
    RenderTarget raw_{TargetFormat::Pair, false};  // occlusion and view depth, for the blur
    RenderTarget blurred_{TargetFormat::Single, false};
};

}  // namespace lk::render
