#pragma once
#include <string>

#include "engine/render/frame.h"
#include "engine/render/gl_program.h"

namespace lk::render {

/// Debug lines (navigation mesh, paths) in world space for the main camera, depth-tested over
/// the scene. Costs nothing without lines.
class LinePass {
public:
    bool Init(std::string& error);
    int Draw(const FrameDesc& frame, const CameraItem& camera);

private:
    GlProgram program_;
    GlVertexArray vao_;
    StreamBuffer vertices_;
    int uViewProjection_ = -1;
};

}  // namespace lk::render
