#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/overlay.h"
#include "engine/render/gl_program.h"

namespace lk::render {

/// The renderer's side of the interface overlay: textures made from the interface's pixels and
/// the quads drawn over the finished image in the order they were added, batched while texture
/// and clip stay the same. Quads come in screen pixels and are scaled to the output, so the
/// interface keeps the touch space whatever the render scale. Storage is reused every frame.
class OverlayPass : public OverlayTarget {
public:
    bool Init(std::string& error);
    ~OverlayPass() override;

    TextureId CreateTexture(const ImageData& image) override;
    void UpdateTexture(TextureId id, const ImageData& image) override;
    void DestroyTexture(TextureId id) override;
    OverlayDrawList& Overlay() override { return list_; }

    /// Draws the list into the bound output of outputWidth×outputHeight pixels, whose screen
    /// space is screenWidth×screenHeight. Returns the number of draw calls.
    int Draw(int outputWidth, int outputHeight, float screenWidth, float screenHeight, uint32_t whiteTexture);

private:
    struct Vertex {
        Vec2 position, uv;
        Color color;
    };
    void Upload(uint32_t glTexture, const ImageData& image);
    void AppendQuad(const OverlayQuad& q);

    GlProgram program_;
    GlVertexArray vao_;
    StreamBuffer buffer_;
    int uScreenSize_ = -1;
    OverlayDrawList list_;
    std::vector<Vertex> vertices_;
    std::unordered_map<uint32_t, uint32_t> textures_;  // TextureId value → GL texture
    uint32_t nextId_ = 1;
};

}  // namespace lk::render
