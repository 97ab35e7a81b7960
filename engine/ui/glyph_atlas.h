#pragma once
// A one-channel texture holding every glyph the interface has drawn, packed in shelves.
#include <cstdint>
#include <unordered_map>

#include "engine/core/overlay.h"
#include "engine/ui/font_library.h"

namespace lk::ui {

/// Where a glyph's coverage sits in the atlas (pixels, rows counted from the bottom) and how its
/// bitmap is placed against the pen.
struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, top = 0;
};

/// Glyph coverage packed into one ImageData, keyed by face and glyph index. Grows by doubling its
/// height up to kMaxHeight; when even that is full it starts over (Generation() changes and every
/// glyph is packed again as it is next drawn). A lookup is one hash probe and never allocates.
class GlyphAtlas {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kMaxHeight = 4096;

    explicit GlyphAtlas(int initialHeight = 512);

    /// The glyph's place, rasterising and packing it on first use; null when it cannot be drawn
    /// (no outline, or larger than the whole atlas).
    const AtlasGlyph* Get(FontLibrary& fonts, FaceId face, uint32_t glyph);
    /// The texture coordinates (0..1, v up) of a glyph for the atlas as it is now.
    ScreenRect Uv(const AtlasGlyph& g) const;

    const ImageData& Image() const { return image_; }
    /// True once after the pixels changed since the last call.
    bool TakeChanged();
    uint32_t Generation() const { return generation_; }

private:
    bool Reserve(int width, int height, int& x, int& y);
    void Restart();

    ImageData image_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    GlyphBitmap scratch_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool changed_ = true;
    uint32_t generation_ = 0;
};

}  // namespace lk::ui
