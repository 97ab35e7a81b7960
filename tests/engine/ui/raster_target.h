#pragma once
// A software overlay target for tests: keeps textures as pixels and paints the overlay list into an
// image the way the renderer does (linear colours encoded to sRGB, multiplied by the texel,
// alpha-blended in order, clipped), so a test can look at what the interface drew.
#include <span>
#include <string>
#include <unordered_map>

#include "engine/core/overlay.h"

namespace lk::test {

class RasterTarget : public OverlayTarget {
public:
    TextureId CreateTexture(const ImageData& image) override;
    void UpdateTexture(TextureId id, const ImageData& image) override { textures_[id.value] = image; }
    void DestroyTexture(TextureId id) override { textures_.erase(id.value); }
    OverlayDrawList& Overlay() override { return list_; }

    /// Paints the current list over black into an RGBA8 image, rows bottom to top; with `regions`
    /// (which must not overlap) only the pixels inside them, since painting in software is slow.
    void Paint(int width, int height, ImageData& out, std::span<const ScreenRect> regions = {}) const;
    static bool WritePng(const ImageData& image, const std::string& path);

private:
    void PaintQuad(const OverlayQuad& q, const ScreenRect& region, ImageData& out) const;
    std::unordered_map<uint32_t, ImageData> textures_;
    OverlayDrawList list_;
    uint32_t last_ = 0;
};

}  // namespace lk::test
