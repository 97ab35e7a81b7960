/*
 * Packs glyph bitmaps into one growing image and remembers where each went. Get looks a glyph up,
 * and on a miss rasterizes it into a scratch bitmap, reserves a place and copies the rows in. When
 * no place is left, Restart empties the image and advances the generation, which invalidates
 * earlier pointers and places.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>

namespace lk::ui {
namespace {

// Empty texels between glyphs, so linear filtering never bleeds a neighbour in.
constexpr int kPadding = 1;

// Face in the high 32 bits, glyph in the low: face 2, glyph 5 gives 0x200000005.
uint64_t Key(FaceId face, uint32_t glyph) {
    return (uint64_t(face) << 32) | glyph;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int initialHeight) {
    image_.width = kWidth;
    image_.height = std::clamp(initialHeight, 16, kMaxHeight);
    image_.channels = 1;
    image_.pixels.assign(size_t(image_.width) * size_t(image_.height), 0);
}

const AtlasGlyph* GlyphAtlas::Get(FontLibrary& fonts, FaceId face, uint32_t glyph) {
    const uint64_t key = Key(face, glyph);
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return &it->second;
    if (!fonts.Rasterize(face, glyph, scratch_))
        return nullptr;
    AtlasGlyph placed{0, 0, scratch_.width, scratch_.height, scratch_.left, scratch_.top};
    // Glyphs without pixels are remembered too, but take no space and leave the image unchanged.
    if (placed.width == 0 || placed.height == 0)
        return &glyphs_.emplace(key, placed).first->second;
    if (!Reserve(placed.width, placed.height, placed.x, placed.y)) {
        Restart();
        if (!Reserve(placed.width, placed.height, placed.x, placed.y))
            return nullptr;
    }
    // FreeType rows run top to bottom, the atlas's bottom to top.
    for (int row = 0; row < placed.height; ++row) {
        const uint8_t* src = scratch_.pixels.data() + ptrdiff_t(row) * placed.width;
        uint8_t* dst =
            image_.pixels.data() + ptrdiff_t(placed.y + placed.height - 1 - row) * image_.width + placed.x;
        std::copy(src, src + placed.width, dst);
    }
    changed_ = true;
    return &glyphs_.emplace(key, placed).first->second;
}

// Compute these again after the atlas grows: y = 256 is v 0.5 at height 512, but 0.25 at 1024.
ScreenRect GlyphAtlas::Uv(const AtlasGlyph& g) const {
    const float w = float(image_.width), h = float(image_.height);
    return {float(g.x) / w, float(g.y) / h, float(g.width) / w, float(g.height) / h};
}

bool GlyphAtlas::TakeChanged() {
    const bool was = changed_;
    changed_ = false;
    return was;
}

// Places glyphs left to right on a shelf as tall as its tallest glyph, then opens the next shelf
// above. A 10x12 glyph uses 11x13 texels with its padding.
bool GlyphAtlas::Reserve(int width, int height, int& x, int& y) {
    if (width + kPadding > image_.width)
        return false;
    if (shelfX_ + width + kPadding > image_.width) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + height + kPadding > image_.height) {
        if (image_.height * 2 > kMaxHeight)
            return false;
        // Rows are kept from the bottom, so doubling the height leaves every glyph where it was.
        image_.height *= 2;
        image_.pixels.resize(size_t(image_.width) * size_t(image_.height), 0);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + kPadding);
    return true;
}

void GlyphAtlas::Restart() {
    glyphs_.clear();
    std::fill(image_.pixels.begin(), image_.pixels.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
    changed_ = true;
}

}  // namespace lk::ui
