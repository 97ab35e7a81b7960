#pragma once
// The seam between the renderer and the interface toolkit: screen-space quads drawn over the
// 3D image, after post-processing, in the order they were added.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace lk {

/// Pixels in memory, rows bottom to top, tightly packed: 1 channel (alpha/coverage) or 4 (RGBA8).
struct ImageData {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<uint8_t> pixels;
};

/// A texture owned by the renderer; 0 means "no texture" (a plain white texel).
struct TextureId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(const TextureId&, const TextureId&) = default;
};

/// A rectangle in screen pixels with the origin at the bottom-left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

/// One quad: a screen rectangle, the part of the texture it shows (uv 0..1, v up), a colour
/// that multiplies the texel (a 1-channel texture is coverage: colour.rgb with alpha × texel),
/// and a clip rectangle (width 0: no clipping).
struct OverlayQuad {
    ScreenRect rect;
    ScreenRect uv{0, 0, 1, 1};
    Color color;
    TextureId texture;
    ScreenRect clip;
};

/// The quads of one frame. The interface rebuilds it every frame before rendering; the renderer
/// draws it over everything and keeps its storage, so a steady frame allocates nothing.
class OverlayDrawList {
public:
    void Clear() { quads_.clear(); }
    void Add(const OverlayQuad& q) { quads_.push_back(q); }
    const std::vector<OverlayQuad>& Quads() const { return quads_; }

private:
    std::vector<OverlayQuad> quads_;
};

/// What the renderer offers the interface: textures from pixels, and the overlay list.
/// Headless worlds without a GPU still have one (textures are kept as pixels), so layout and
/// hit tests run in every test.
class OverlayTarget {
public:
    virtual ~OverlayTarget() = default;
    virtual TextureId CreateTexture(const ImageData& image) = 0;
    virtual void UpdateTexture(TextureId id, const ImageData& image) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    virtual OverlayDrawList& Overlay() = 0;
};

/// Where the interface finds the overlay: the renderer installs its target; without one (headless
/// runs with no display) a target that keeps textures as pixels in memory stands in.
/// Painters (the interface) fill the overlay each frame. The renderer calls Paint() in its render
/// hook just before it draws the overlay, so the order in which services were made never shows a
/// frame late; without a renderer the service paints in the render phase itself.
class OverlayService : public Service {
public:
    explicit OverlayService(World& world);
    ~OverlayService() override;
    void SetTarget(OverlayTarget* target) { target_ = target; }
    OverlayTarget& Target() { return target_ ? *target_ : *fallback_; }
    bool HasRenderer() const { return target_ != nullptr; }

    void AddPainter(std::function<void()> painter) { painters_.push_back(std::move(painter)); }
    /// Clears the overlay list and runs every painter, in the order they were added.
    void Paint();

private:
    OverlayTarget* target_ = nullptr;
    std::unique_ptr<OverlayTarget> fallback_;
    std::vector<std::function<void()>> painters_;
};

}  // namespace lk
