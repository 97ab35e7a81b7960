#include "engine/ui/text_layout.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <gtest/gtest.h>

#include <string>

namespace lk::ui {
namespace {

// Tests pin the font files, so their expectations do not move with the machine's font setup.
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// DejaVu Sans: 2048 units per em, and the space advances 651 of them.
constexpr float kSpaceEm = 651.0f / 2048.0f;

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        set_.regular = fonts_.OpenFont(kRegular, error);
        set_.bold = fonts_.OpenFont(kBold, error);
        ASSERT_GE(set_.regular, 0) << error;
        ASSERT_GE(set_.bold, 0) << error;
    }

    TextLayout& Layout(std::string_view source, float size, float pixelsPerUnit = 1) {
        ParseRichText(source, TextStyle{false, false, Color{}, size}, true, text_, runs_);
        layout_.Shape(fonts_, set_, text_, runs_, pixelsPerUnit);
        return layout_;
    }
    float Width(std::string_view source, float size, float pixelsPerUnit = 1) {
        return Layout(source, size, pixelsPerUnit).PreferredWidth();
    }

    FontLibrary fonts_;
    FontSet set_;
    TextLayout layout_;
    std::string text_;
    std::vector<StyledRun> runs_;
};

// The advance widths straight from the font's metrics table, scaled to `size` pixels: an oracle
// that shares nothing with the shaper but the file.
float DesignWidth(const std::u32string& codepoints, float size) {
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face face;
    FT_New_Face(library, kRegular, 0, &face);
    FT_Fixed units = 0;
    for (char32_t c : codepoints) {
        FT_Fixed advance = 0;
        FT_Get_Advance(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_SCALE, &advance);
        units += advance;
    }
    const float em = float(face->units_per_EM);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return float(units) * size / em;
}

TEST_F(TextLayoutTest, PreferredWidthCountsTrailingSpaces) {
    const float size = 32;
    for (std::string word : {"Hello", "Привет", "Ключ key"}) {
        const float bare = Width(word, size);
        for (int spaces : {1, 3}) {
            const float expected = bare + float(spaces) * kSpaceEm * size;
            EXPECT_NEAR(Width(word + std::string(size_t(spaces), ' '), size), expected, 1.0f / 64)
                << word << spaces;
        }
        // Spaces in front count too, and a text of spaces only is as wide as its spaces.
        EXPECT_NEAR(Width("  " + word, size), bare + 2 * kSpaceEm * size, 1.0f / 64) << word;
    }
    EXPECT_NEAR(Width("   ", size), 3 * kSpaceEm * size, 1.0f / 64);
}

TEST_F(TextLayoutTest, PreferredWidthIsTheFontsAdvancesPlusKerning) {
    struct Case {
        const char* utf8;
        std::u32string codepoints;
    };
    const Case cases[] = {
        {"Hello world", U"Hello world"}, {"Привет, мир", U"Привет, мир"}, {"Сейф 1234", U"Сейф 1234"}};
    for (const Case& c : cases) {
        // Kerning pairs in DejaVu move a pair by a few font units: far below a pixel at 24 px.
        EXPECT_NEAR(Width(c.utf8, 24), DesignWidth(c.codepoints, 24), 0.5f) << c.utf8;
    }
}

TEST_F(TextLayoutTest, WidthScalesWithSizeAndNotWithScreenScale) {
    // Unhinted advances scale linearly with the size; each glyph's advance is rounded to 1/64 px.
    const float at16 = Width("Замок и ключ", 16);
    EXPECT_NEAR(Width("Замок и ключ", 32), 2 * at16, 12.0f / 64);
    // Shaping at twice the pixels per unit measures the same in layout units.
    EXPECT_NEAR(Width("Замок и ключ", 16, 2.0f), at16, 12.0f / 64);
    EXPECT_NEAR(Width("<size=32>Замок и ключ</size>", 16), 2 * at16, 12.0f / 64);
}

TEST_F(TextLayoutTest, BoldUsesTheBoldFace) {
    // DejaVu Sans Bold is wider than the book weight for every letter.
    const float regular = Width("Note", 20), bold = Width("<b>Note</b>", 20);
    EXPECT_GT(bold, regular + 1.0f);
    EXPECT_NEAR(Width("<b>No</b>te", 20), Width("<b>No</b>", 20) + Width("te", 20), 0.1f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndHangsTheSpaces) {
    const float size = 20;
    const float firstTwo = Width("один два", size);
    TextLayout& layout = Layout("один два три", size);
    layout.Arrange({firstTwo + 1, 200, TextAnchor::UpperLeft, true, 1});
    ASSERT_EQ(layout.LineCount(), 2);
    // "одиндва" on the first line (plus its hanging space), "три" on the second, starting at x = 0.
    const auto glyphs = layout.Glyphs();
    ASSERT_EQ(glyphs.size(), 12u);
    EXPECT_FLOAT_EQ(glyphs[9].pen.x, 0);
    EXPECT_LT(glyphs[9].pen.y, glyphs[0].pen.y);
    // Without wrapping everything stays on one line whatever the box.
    layout.Arrange({10, 200, TextAnchor::UpperLeft, false, 1});
    EXPECT_EQ(layout.LineCount(), 1);
    // A box exactly as wide as the text keeps it on one line.
    layout.Arrange({layout.PreferredWidth(), 200, TextAnchor::UpperLeft, true, 1});
    EXPECT_EQ(layout.LineCount(), 1);
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxBreaksBetweenLetters) {
    const float letter = Width("ж", 20);
    TextLayout& layout = Layout("жжжжжжжжжж", 20);
    // Three letters fit in 3.5 letters' width: 10 letters make lines of 3, 3, 3 and 1.
    layout.Arrange({3.5f * letter, 500, TextAnchor::UpperLeft, true, 1});
    EXPECT_EQ(layout.LineCount(), 4);
}

TEST_F(TextLayoutTest, LineFeedsMakeLinesAndLineSpacingSeparatesThem) {
    const float size = 20;
    const FaceMetrics m = fonts_.Metrics(fonts_.Face(set_.regular, size));
    for (float spacing : {1.0f, 1.5f}) {
        TextLayout& layout = Layout("a\n\nb", size);
        layout.Arrange({100, 100, TextAnchor::UpperLeft, true, spacing});
        ASSERT_EQ(layout.LineCount(), 3);  // the empty middle line counts
        ASSERT_EQ(layout.Glyphs().size(), 2u);
        EXPECT_NEAR(layout.Glyphs()[0].pen.y - layout.Glyphs()[1].pen.y, 2 * m.lineHeight * spacing, 1e-3f);
        EXPECT_NEAR(layout.PreferredHeight(), 3 * m.lineHeight * spacing, 1e-3f);
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
    const float size = 20, boxW = 300, boxH = 100;
    const FaceMetrics m = fonts_.Metrics(fonts_.Face(set_.regular, size));
    TextLayout& layout = Layout("Hi", size);
    const float w = layout.PreferredWidth();
    // Columns: left edge, centred, right edge. Rows: the line's top at the box's top, the line
    // centred, the line's bottom on the box's bottom; the baseline is the ascender below the top.
    const float xs[] = {0, (boxW - w) / 2, boxW - w};
    const float tops[] = {boxH, (boxH + m.lineHeight) / 2, m.lineHeight};
    for (int a = 0; a < 9; ++a) {
        layout.Arrange({boxW, boxH, TextAnchor(a), true, 1});
        ASSERT_FALSE(layout.Glyphs().empty());
        EXPECT_NEAR(layout.Glyphs()[0].pen.x, xs[a % 3], 1e-3f) << a;
        EXPECT_NEAR(layout.Glyphs()[0].pen.y, tops[a / 3] - m.ascender, 1e-3f) << a;
    }
}

TEST_F(TextLayoutTest, EmptyTextHasNoLines) {
    TextLayout& layout = Layout("", 20);
    layout.Arrange({100, 100, TextAnchor::MiddleCenter, true, 1});
    EXPECT_EQ(layout.PreferredWidth(), 0);
    EXPECT_EQ(layout.PreferredHeight(), 0);
    EXPECT_EQ(layout.LineCount(), 0);
}

TEST(FontLibrary, FontconfigFindsAFaceThatCoversCyrillic) {
    FontLibrary fonts;
    std::string error;
    const FontId regular = fonts.FindFont("", false, error);
    const FontId bold = fonts.FindFont("DejaVu Sans", true, error);
    ASSERT_GE(regular, 0) << error;
    ASSERT_GE(bold, 0) << error;
    EXPECT_NE(regular, bold);
    EXPECT_EQ(fonts.FindFont("", false, error), regular);  // asked once, kept
}

}  // namespace
}  // namespace lk::ui
