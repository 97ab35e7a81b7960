#pragma once
#include <string>

#include "engine/render/frame.h"
#include "engine/render/gl_program.h"

namespace lk::render {

/// The frame's particle batches as instanced camera-facing quads, after the blended surfaces:
/// depth-tested, never writing depth. One buffer upload per camera and one draw per batch.
class ParticlePass {
public:
    bool Init(std::string& error);
    int Draw(const FrameDesc& frame, const CameraItem& camera);

private:
    GlProgram program_;
    GlVertexArray vao_;
    StreamBuffer instances_;
    int uViewProjection_ = -1, uRight_ = -1, uUp_ = -1, uLook_ = -1, uAdditive_ = -1;
    int uCameraPosition_ = -1, uFogColor_ = -1, uFogParams_ = -1;
};

}  // namespace lk::render
