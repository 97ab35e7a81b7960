/*
 * Turns styled text into positioned glyphs in two stages. Shape splits the text at newlines,
 * shapes each style run at its pixel size and stores the advances in layout units. Arrange then
 * breaks those paragraphs into lines and places them in a box, without needing the fonts, so a new
 * box size doesn't repeat the shaping. Glyphs, runs and faces refer to each other by index, so
 * Arrange must follow each Shape before the placed glyphs are used. Positions have y growing up
 * from the bottom of the box.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace lk::ui {
namespace {

// A line that fits to within this much (layout units) still fits: a box sized to a text's own
// preferred width must not wrap it because of rounding.
constexpr float kFit = 0.01f;

bool IsBreakingSpace(char c) {
    return c == ' ' || c == '\t';
}

FaceMetrics Scaled(const FaceMetrics& m, float factor) {
    return {m.ascender * factor, m.descender * factor, m.lineHeight * factor};
}

FaceMetrics Larger(const FaceMetrics& a, const FaceMetrics& b) {
    return {std::max(a.ascender, b.ascender), std::max(a.descender, b.descender),
            std::max(a.lineHeight, b.lineHeight)};
}

// A position past the last run, such as the empty paragraph after a final newline, takes the last
// run and so still has a face to get its height from.
uint32_t RunAt(std::span<const StyledRun> runs, uint32_t byte) {
    for (uint32_t i = 0; i < runs.size(); ++i)
        if (byte < runs[i].end)
            return i;
    return runs.empty() ? 0 : uint32_t(runs.size() - 1);
}

}  // namespace

void TextLayout::Shape(FontLibrary& fonts, const FontSet& set, std::string_view text,
                       std::span<const StyledRun> runs, float pixelsPerUnit) {
    pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    runFaces_.clear();
    glyphs_.clear();
    paragraphs_.clear();
    preferredWidth_ = 0;
    for (const StyledRun& run : runs) {
        const FontId font = run.style.bold && set.bold >= 0 ? set.bold : set.regular;
        // Faces are made at pixel size and their metrics scaled back: size 16 at 2 pixels per unit
        // uses a 32 px face and halves its metrics. One entry is pushed for each run, keeping
        // runFaces_ indexed like `runs`.
        const FaceId face = fonts.Face(font, run.style.size * pixelsPerUnit_);
        runFaces_.push_back({face, Scaled(fonts.Metrics(face), 1.0f / pixelsPerUnit_)});
    }
    if (text.empty() || runs.empty())
        return;
    uint32_t begin = 0;
    // Each newline ends a paragraph, even an empty one: "a\n\nb" gives three, and a trailing
    // newline adds an empty last one.
    for (;;) {
        const size_t feed = text.find('\n', begin);
        const auto end = uint32_t(feed == std::string_view::npos ? text.size() : feed);
        ShapeParagraph(fonts, text, runs, begin, end);
        if (feed == std::string_view::npos)
            break;
        begin = end + 1;
    }
}

void TextLayout::ShapeParagraph(FontLibrary& fonts, std::string_view text, std::span<const StyledRun> runs,
                                uint32_t begin, uint32_t end) {
    Paragraph p{uint32_t(glyphs_.size()), 0, RunAt(runs, begin)};
    const float toUnits = 1.0f / pixelsPerUnit_;
    float width = 0;
    for (uint32_t r = p.run; r < runs.size() && runs[r].begin < end; ++r) {
        // A run may cross newlines, so it is cut to this paragraph. In "ab\ncd" with a single run,
        // bytes 0 to 2 and 3 to 5 are shaped separately and the newline is never shaped.
        const uint32_t from = std::max(begin, runs[r].begin), to = std::min(end, runs[r].end);
        if (from >= to)
            continue;
        scratch_.clear();
        fonts.Shape(runFaces_[r].face, text, from, to, scratch_);
        for (const ShapedGlyph& g : scratch_) {
            glyphs_.push_back(
                {g.glyph, r, g.advance * toUnits, g.offset * toUnits, IsBreakingSpace(text[g.cluster])});
            width += g.advance * toUnits;
        }
    }
    p.end = uint32_t(glyphs_.size());
    paragraphs_.push_back(p);
    // The widest paragraph before any wrapping, with its trailing spaces counted.
    preferredWidth_ = std::max(preferredWidth_, width);
}

void TextLayout::Arrange(const TextBox& box) {
    lines_.clear();
    for (const Paragraph& p : paragraphs_)
        BreakParagraph(p, box);
    PlaceLines(box);
}

void TextLayout::BreakParagraph(const Paragraph& p, const TextBox& box) {
    uint32_t lineStart = p.first;
    float pen = 0, penBeforeSpaces = 0;
    for (uint32_t i = p.first; i < p.end;) {
        // Each pass takes one word and the spaces after it. Leading spaces count as an empty word
        // followed by spaces, so the loop still advances.
        uint32_t wordEnd = i;
        float wordWidth = 0;
        for (; wordEnd < p.end && !glyphs_[wordEnd].space; ++wordEnd)
            wordWidth += glyphs_[wordEnd].advance;
        uint32_t spaceEnd = wordEnd;
        float spaceWidth = 0;
        for (; spaceEnd < p.end && glyphs_[spaceEnd].space; ++spaceEnd)
            spaceWidth += glyphs_[spaceEnd].advance;

        // Needing something on the line already prevents empty lines before a long first word. In
        // a 100 unit box with the pen at 70, a 40 unit word would reach 110, so it starts a new
        // line.
        if (box.wrap && lineStart < i && pen + wordWidth > box.width + kFit) {
            // The spaces before the word hang off the end of the line it leaves.
            EmitLine(lineStart, i, penBeforeSpaces, p);
            lineStart = i;
            pen = 0;
        }
        // A word too wide for the box always begins at pen 0 here, since the test above has just
        // ended any line in progress.
        if (box.wrap && wordWidth > box.width + kFit) {
            BreakWord(i, wordEnd, box.width, lineStart, pen, p);
        } else {
            pen += wordWidth;
        }
        penBeforeSpaces = pen;
        pen += spaceWidth;
        i = spaceEnd;
    }
    // Also gives an empty paragraph its one line. Unlike at a wrap, trailing spaces here count in
    // the width and so affect alignment.
    EmitLine(lineStart, p.end, pen, p);
}

void TextLayout::BreakWord(uint32_t first, uint32_t end, float maxWidth, uint32_t& lineStart, float& pen,
                           const Paragraph& p) {
    for (uint32_t g = first; g < end; ++g) {
        // A line always takes at least one glyph, so a box narrower than a glyph still makes
        // progress. With 10 unit glyphs and a width of 25, the third would reach 30, so each line
        // takes two.
        if (lineStart < g && pen + glyphs_[g].advance > maxWidth + kFit) {
            EmitLine(lineStart, g, pen, p);
            lineStart = g;
            pen = 0;
        }
        pen += glyphs_[g].advance;
    }
}

void TextLayout::EmitLine(uint32_t first, uint32_t end, float width, const Paragraph& p) {
    // A line without glyphs keeps the metrics of its paragraph's run, which gives blank lines
    // their height. Other lines start from zero and grow to the largest run they contain.
    FaceMetrics metrics = runFaces_[p.run].metrics;
    if (first < end) {
        metrics = {};
        uint32_t lastRun = UINT32_MAX;
        for (uint32_t g = first; g < end; ++g) {
            if (glyphs_[g].run == lastRun)
                continue;
            lastRun = glyphs_[g].run;
            metrics = Larger(metrics, runFaces_[lastRun].metrics);
        }
    }
    lines_.push_back({first, end, width, metrics});
}

void TextLayout::PlaceLines(const TextBox& box) {
    placed_.clear();
    arrangedHeight_ = 0;
    for (const Line& line : lines_)
        arrangedHeight_ += line.metrics.lineHeight * box.lineSpacing;
    // Relies on the anchors being numbered in rows of three from the top left: 5 gives column 2
    // and row 1, the middle right.
    const int column = int(box.alignment) % 3, row = int(box.alignment) / 3;
    // For 40 units of text in a box 100 high, the first line's top is at 100, 70 or 40 for the
    // top, middle or bottom row. Nothing is clipped here, so taller text runs out of the box.
    float top = box.height;
    if (row == 1)
        top = (box.height + arrangedHeight_) * 0.5f;
    if (row == 2)
        top = arrangedHeight_;
    for (const Line& line : lines_) {
        // All runs on a line share one baseline, set by the tallest ascender, so mixed sizes line
        // up.
        const float baseline = top - line.metrics.ascender;
        // For a 60 unit line in a 100 unit box, x starts at 0, 20 or 40. Spaces hanging after a
        // wrap are placed too, but are not part of line.width.
        float x = column == 0 ? 0 : (box.width - line.width) * (column == 1 ? 0.5f : 1.0f);
        for (uint32_t g = line.first; g < line.end; ++g) {
            const Glyph& glyph = glyphs_[g];
            placed_.push_back(
                {runFaces_[glyph.run].face, glyph.glyph, Vec2(x, baseline) + glyph.offset, glyph.run});
            x += glyph.advance;
        }
        top -= line.metrics.lineHeight * box.lineSpacing;
    }
}

}  // namespace lk::ui
