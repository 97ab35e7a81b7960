/*
 * Draws the interface quads over the finished image and owns the GL textures they use. Textures
 * are known outside by ids that textures_ maps to GL names. Draw turns the list into six vertices
 * per quad, uploads them together, then walks the quads in order and issues one call for each run
 * that shares texture and clip. Init must succeed before Draw, and the GL context must be current
 * for the texture methods and the destructor.
 */
#include "engine/render/overlay_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/shaders.h"

namespace lk::render {

namespace {

// Exact comparison is enough: clips that differ by a hair cost one more draw call and change
// nothing in the picture.
bool SameClip(const ScreenRect& a, const ScreenRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

bool OverlayPass::Init(std::string& error) {
    if (!program_.Build("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment, error))
        return false;
    uScreenSize_ = program_.Uniform("uScreenSize");
    program_.SetSampler("uTexture", 0);
    glBindVertexArray(vao_.id);
    // The attribute calls below record this buffer in the vertex array, so it has to be bound
    // before them.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Id());
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

OverlayPass::~OverlayPass() {
    for (auto& [id, gl] : textures_)
        glDeleteTextures(1, &gl);
}

void OverlayPass::Upload(uint32_t glTexture, const ImageData& image) {
    glBindTexture(GL_TEXTURE_2D, glTexture);
    // GL otherwise expects rows padded to 4 bytes. A one-channel image 5 wide would be read as 8
    // bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool coverage = image.channels == 1;
    // With no pixels, null still allocates storage of the given size, its content undefined.
    glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, image.width, image.height, 0,
                 coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.empty() ? nullptr : image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A one-channel image is sampled as white with its value as alpha, so one shader serves both
    // glyph-like masks and colour images.
    const GLint coverageSwizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    const GLint identity[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    // Set in both cases because UpdateTexture may change a texture from one channel to four, and
    // the old swizzle would otherwise stay.
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, coverage ? coverageSwizzle : identity);
}

TextureId OverlayPass::CreateTexture(const ImageData& image) {
    GLuint gl = 0;
    glGenTextures(1, &gl);
    Upload(gl, image);
    // Ids count up from 1, apart from the GL names. GL may reuse a deleted name, but an old id
    // still finds nothing.
    TextureId id{nextId_++};
    textures_[id.value] = gl;
    return id;
}

void OverlayPass::UpdateTexture(TextureId id, const ImageData& image) {
    auto it = textures_.find(id.value);
    // An unknown or destroyed id is ignored.
    if (it != textures_.end())
        Upload(it->second, image);
}

void OverlayPass::DestroyTexture(TextureId id) {
    auto it = textures_.find(id.value);
    if (it == textures_.end())
        return;
    glDeleteTextures(1, &it->second);
    textures_.erase(it);
}

void OverlayPass::AppendQuad(const OverlayQuad& q) {
    const ScreenRect& r = q.rect;
    const ScreenRect& t = q.uv;
    Vertex corners[4] = {{{r.x, r.y}, {t.x, t.y}, q.color},
                         {{r.x + r.width, r.y}, {t.x + t.width, t.y}, q.color},
                         {{r.x + r.width, r.y + r.height}, {t.x + t.width, t.y + t.height}, q.color},
                         {{r.x, r.y + r.height}, {t.x, t.y + t.height}, q.color}};
    // Two triangles share the diagonal from corner 0 to corner 2. Draw counts on exactly six
    // vertices per quad.
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back(corners[i]);
}

int OverlayPass::Draw(int outputWidth, int outputHeight, float screenWidth, float screenHeight,
                      uint32_t whiteTexture) {
    const std::vector<OverlayQuad>& quads = list_.Quads();
    if (quads.empty())
        return 0;
    // clear() keeps the capacity, so a steady interface allocates nothing here.
    vertices_.clear();
    for (const OverlayQuad& q : quads)
        AppendQuad(q);
    buffer_.Upload(vertices_.data(), vertices_.size() * sizeof(Vertex));

    glViewport(0, 0, outputWidth, outputHeight);
    // Depth testing and culling are still off when Draw returns, unlike blending and the scissor
    // test. A pass that needs them must enable them itself.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(uScreenSize_, screenWidth, screenHeight);
    glBindVertexArray(vao_.id);
    glActiveTexture(GL_TEXTURE0);
    const float sx = float(outputWidth) / screenWidth, sy = float(outputHeight) / screenHeight;
    int calls = 0;
    size_t start = 0;
    while (start < quads.size()) {
        size_t end = start + 1;
        // Only neighbours are merged, since reordering would change what covers what. Textures A,
        // A, B, A make three calls.
        while (end < quads.size() && quads[end].texture == quads[start].texture &&
               SameClip(quads[end].clip, quads[start].clip))
            ++end;
        const ScreenRect& clip = quads[start].clip;
        // A clip with no width means the quad is not clipped.
        if (clip.width > 0) {
            glEnable(GL_SCISSOR_TEST);
            // The scissor works in output pixels. At twice the screen size, a clip at x 10.3 with
            // width 5.2 becomes x 20 and width 11.
            glScissor(int(std::floor(clip.x * sx)), int(std::floor(clip.y * sy)),
                      int(std::ceil(clip.width * sx)), int(std::ceil(clip.height * sy)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        auto it = textures_.find(quads[start].texture.value);
        // A quad whose id has no entry is still drawn, with the caller's white texture.
        glBindTexture(GL_TEXTURE_2D, it != textures_.end() ? it->second : whiteTexture);
        // Quads 2 and 3 as one run start at vertex 12 and take 12 vertices.
        glDrawArrays(GL_TRIANGLES, GLint(start * 6), GLsizei((end - start) * 6));
        ++calls;
        start = end;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

}  // namespace lk::render
