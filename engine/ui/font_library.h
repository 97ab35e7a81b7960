#pragma once
// Fonts for the interface: files found through fontconfig, faces at pixel sizes, shaping with
// HarfBuzz and coverage bitmaps from FreeType, all with one set of load flags so what is measured
// is what is drawn. FreeType, HarfBuzz and fontconfig types stay inside font_library.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace lk::ui {

/// A font file opened by the library (index into its table); -1 is "none".
using FontId = int;
/// A font at one pixel size (index into the library's face table).
using FaceId = uint32_t;

/// Vertical metrics of a face in pixels: ascender above the baseline, descender below it (both
/// positive), and the distance between baselines the font asks for.
struct FaceMetrics {
    float ascender = 0;
    float descender = 0;
    float lineHeight = 0;
};

/// One glyph out of the shaper: its index in the font, the byte offset of the text it stands for,
/// its advance and its offset from the pen, in pixels.
struct ShapedGlyph {
    uint32_t glyph = 0;
    uint32_t cluster = 0;
    float advance = 0;
    Vec2 offset{0};
};

/// A coverage bitmap, rows top to bottom, tightly packed, placed `left` pixels right of the pen
/// and `top` pixels above the baseline.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;
    std::vector<uint8_t> pixels;
};

/// The fonts of one interface. Faces are made on first use of a (font, size) pair and kept; a
/// shape call reuses one HarfBuzz buffer and appends to the caller's vector. Frame thread only.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The file fontconfig picks for a family ("" for the default sans face), regular or bold,
    /// insisting on one that covers Cyrillic. -1 with a reason in `error` when there is none.
    FontId FindFont(std::string_view family, bool bold, std::string& error);
    /// A font file by path (face 0). -1 with a reason in `error` when it cannot be read.
    FontId OpenFont(const std::string& path, std::string& error);

    /// `font` at `pixelSize` (kept to 1/64 px).
    FaceId Face(FontId font, float pixelSize);
    const FaceMetrics& Metrics(FaceId face) const;
    /// Shapes bytes [begin, end) of `text` (the rest is context) and appends the glyphs to `out`.
    void Shape(FaceId face, std::string_view text, uint32_t begin, uint32_t end,
               std::vector<ShapedGlyph>& out);
    /// Renders one glyph's coverage into `out` (its storage is reused); false when it cannot.
    bool Rasterize(FaceId face, uint32_t glyph, GlyphBitmap& out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lk::ui
