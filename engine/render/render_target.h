#pragma once
#include <cstdint>

namespace lk::render {

enum class TargetFormat : uint8_t { Hdr, Ldr, Single, Pair, DepthOnly };  // Pair: two half floats

/// An off-screen framebuffer with a colour texture and optionally a depth texture, both sampled
/// by later passes. Resize() re-creates the attachments only when the size changes.
class RenderTarget {
public:
    RenderTarget(TargetFormat format, bool withDepth) : format_(format), withDepth_(withDepth) {}
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void Resize(int width, int height);
    /// Binds the framebuffer and sets the viewport to the whole target.
    void Bind() const;
    uint32_t Framebuffer() const { return framebuffer_; }
    uint32_t Color() const { return color_; }
    uint32_t Depth() const { return depth_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Release();
    TargetFormat format_;
    bool withDepth_;
    uint32_t framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace lk::render
