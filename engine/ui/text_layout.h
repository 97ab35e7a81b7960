#pragma once
// Shaping and line layout of one text element, on plain data: the Text behaviour keeps one of
// these and redoes each step only when its input changed.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/ui/font_library.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/types.h"

namespace lk::ui {

/// The regular and bold files a text draws with (bold falls back to regular when absent).
struct FontSet {
    FontId regular = -1;
    FontId bold = -1;
    friend bool operator==(const FontSet&, const FontSet&) = default;
};

/// The box a text is laid out in, in layout units.
struct TextBox {
    float width = 0, height = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    friend bool operator==(const TextBox&, const TextBox&) = default;
};

/// A glyph ready to draw: its face and index, the pen position on its baseline in layout units from
/// the box's bottom-left corner, and the style run it belongs to.
struct PlacedGlyph {
    FaceId face = 0;
    uint32_t glyph = 0;
    Vec2 pen{0};
    uint32_t run = 0;
};

/// Shaped, broken and aligned text. Shape() runs when the text, its styles or the screen scale
/// change; Arrange() when the box changes; neither allocates once its vectors have grown.
class TextLayout {
public:
    /// Shapes `text` (its styles in `runs`) at `pixelsPerUnit` screen pixels per layout unit, so the
    /// glyphs are rasterised at the size they appear on screen.
    void Shape(FontLibrary& fonts, const FontSet& set, std::string_view text, std::span<const StyledRun> runs,
               float pixelsPerUnit);
    /// Breaks the shaped text into lines for `box` and places every glyph.
    void Arrange(const TextBox& box);

    /// The width of the widest line when only line feeds break lines, trailing spaces included.
    float PreferredWidth() const { return preferredWidth_; }
    /// The height of the lines of the last Arrange().
    float PreferredHeight() const { return arrangedHeight_; }
    int LineCount() const { return int(lines_.size()); }
    std::span<const PlacedGlyph> Glyphs() const { return placed_; }

private:
    struct Glyph {
        uint32_t glyph;
        uint32_t run;
        float advance;  // layout units
        Vec2 offset;
        bool space;
    };
    struct RunFace {
        FaceId face;
        FaceMetrics metrics;  // layout units
    };
    struct Paragraph {
        uint32_t first, end;  // glyph range
        uint32_t run;         // the run it starts in, whose metrics an empty paragraph takes
    };
    struct Line {
        uint32_t first, end;
        float width;
        FaceMetrics metrics;
    };

    void ShapeParagraph(FontLibrary& fonts, std::string_view text, std::span<const StyledRun> runs,
                        uint32_t begin, uint32_t end);
    void BreakParagraph(const Paragraph& p, const TextBox& box);
    void BreakWord(uint32_t first, uint32_t end, float maxWidth, uint32_t& lineStart, float& pen,
                   const Paragraph& p);
    void EmitLine(uint32_t first, uint32_t end, float width, const Paragraph& p);
    void PlaceLines(const TextBox& box);

    float pixelsPerUnit_ = 1;
    std::vector<RunFace> runFaces_;
    std::vector<Glyph> glyphs_;
    std::vector<Paragraph> paragraphs_;
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> placed_;
    std::vector<ShapedGlyph> scratch_;
    float preferredWidth_ = 0;
    float arrangedHeight_ = 0;
};

}  // namespace lk::ui
