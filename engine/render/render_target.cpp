/*
 * Manages a framebuffer with its colour and depth textures. Resize must run before the first Bind,
 * as it creates the GL objects, and a change of size replaces them, so texture ids read earlier
 * become stale. Resizing and destruction both need the GL context to be current.
 */
#include "engine/render/render_target.h"

#include <epoxy/gl.h>

namespace lk::render {

namespace {

GLuint MakeTexture(GLint internal, GLenum format, GLenum type, int width, int height, GLint filter) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Null data reserves storage with undefined contents, so a target must be cleared or fully
    // drawn before it is read.
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    if (color_)
        glDeleteTextures(1, &color_);
    if (depth_)
        glDeleteTextures(1, &depth_);
    // Zeroed ids make a second Release harmless and force the next Resize to allocate.
    framebuffer_ = color_ = depth_ = 0;
}

void RenderTarget::Resize(int width, int height) {
    // A zero or negative size, as from a minimised window, becomes 1 so the attachments stay
    // valid.
    if (width < 1)
        width = 1;
    if (height < 1)
        height = 1;
    if (width == width_ && height == height_ && framebuffer_)
        return;
    Release();
    width_ = width;
    height_ = height;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    switch (format_) {
        case TargetFormat::Hdr:
            color_ = MakeTexture(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, width, height, GL_LINEAR);
            break;
        case TargetFormat::Ldr:
            color_ = MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height, GL_LINEAR);
            break;
        case TargetFormat::Single:
            color_ = MakeTexture(GL_R8, GL_RED, GL_UNSIGNED_BYTE, width, height, GL_LINEAR);
            break;
        case TargetFormat::Pair:
            color_ = MakeTexture(GL_RG16F, GL_RG, GL_HALF_FLOAT, width, height, GL_LINEAR);
            break;
        case TargetFormat::DepthOnly:
            break;
    }
    if (color_) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    } else {
        // Without a colour attachment, the draw and read buffers must be off or the framebuffer
        // can count as incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    if (withDepth_ || format_ == TargetFormat::DepthOnly) {
        depth_ =
            MakeTexture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, width, height, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    }
    // A rebuild leaves the default framebuffer bound, so callers must Bind afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport is separate from the framebuffer binding, so without this the previous target's
    // size would still apply.
    glViewport(0, 0, width_, height_);
}

}  // namespace lk::render
