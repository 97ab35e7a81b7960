#pragma once
#include <string>

#include "engine/render/frame.h"
#include "engine/render/gl_program.h"
#include "engine/render/render_target.h"

namespace lk::render {

/// Exposure, vignette, tone mapping and sRGB encoding of the scene image into the output target,
/// scaling it to the output's size (the render scale). One full-screen pass at output size.
class PostPass {
public:
    bool Init(std::string& error);
    void Draw(const RenderTarget& scene, const RenderTarget& output, const PostParams& post,
              const FullscreenTriangle& triangle);

private:
    GlProgram program_;
    int uExposureScale_ = -1, uVignette_ = -1;
};

}  // namespace lk::render
