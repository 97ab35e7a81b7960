/*
 * Runs a glyph atlas on a real font and reads its pixels back. The fixture opens the font at size
 * 48, gets glyph ids by shaping text, and sums the coverage bytes of one glyph row, so the tests
 * can compare shapes without stored images.
 */
#include "engine/ui/glyph_atlas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

namespace lk::ui {
namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class GlyphAtlasTest : public ::testing::Test {
protected:
    // A font that does not open fails here with the library's message, and googletest then skips
    // the test body, so no test runs on the initial face_ of 0.
    void SetUp() override {
        std::string error;
        const FontId font = fonts_.OpenFont(kRegular, error);
        ASSERT_GE(font, 0) << error;
        face_ = fonts_.Face(font, 48);
    }
    uint32_t GlyphOf(const char* utf8) {
        std::vector<ShapedGlyph> out;
        fonts_.Shape(face_, utf8, 0, uint32_t(std::strlen(utf8)), out);
        return out.at(0).glyph;
    }
    // The atlas holds one byte per pixel, so a row starts image.width bytes after the one below
    // it.
    int RowCoverage(const ImageData& image, const AtlasGlyph& g, int row) {
        const uint8_t* p = image.pixels.data() + ptrdiff_t(g.y + row) * image.width + g.x;
        return std::accumulate(p, p + g.width, 0);
    }

    FontLibrary fonts_;
    FaceId face_ = 0;
};

TEST_F(GlyphAtlasTest, StoresRowsBottomUp) {
    GlyphAtlas atlas;
    const AtlasGlyph* l = atlas.Get(fonts_, face_, GlyphOf("L"));
    ASSERT_NE(l, nullptr);
    ASSERT_GT(l->height, 4);
    // An L's foot is a full-width bar, its top a thin stem: row 0 of the atlas (the bottom) must
    // hold the foot.
    EXPECT_GT(RowCoverage(atlas.Image(), *l, 0), 2 * RowCoverage(atlas.Image(), *l, l->height - 1));
    // Its bitmap stands on the baseline.
    EXPECT_EQ(l->top, l->height);
}

TEST_F(GlyphAtlasTest, GrowsWithoutMovingGlyphsAndNeverOverlaps) {
    GlyphAtlas atlas(16);
    // Copied, so that `first` keeps the place given before the atlas grew.
    const AtlasGlyph first = *atlas.Get(fonts_, face_, GlyphOf("Ж"));
    const auto block = [&] {
        std::vector<int> rows;
        for (int row = 0; row < first.height; ++row)
            rows.push_back(RowCoverage(atlas.Image(), first, row));
        return rows;
    };
    const std::vector<int> before = block();
    std::vector<AtlasGlyph> placed;
    for (uint32_t glyph = 1; glyph < 400; ++glyph)
        if (const AtlasGlyph* g = atlas.Get(fonts_, face_, glyph))
            placed.push_back(*g);
    EXPECT_GT(atlas.Image().height, 16);
    EXPECT_EQ(atlas.Generation(), 0u);
    EXPECT_EQ(block(), before);  // the first glyph's pixels did not move when the atlas grew
    for (size_t i = 0; i < placed.size(); ++i) {
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const AtlasGlyph &a = placed[i], &b = placed[j];
            // An empty glyph covers no pixels and cannot overlap anything.
            if (a.width == 0 || b.width == 0)
                continue;
            // Boxes that only touch count as apart: one ending at x = 10 and one starting there
            // share no pixel.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            ASSERT_TRUE(apart) << i << " " << j;
        }
    }
    // Uv divides by the present height: a glyph 32 high spans 0.5 of a 64-row atlas but 0.25 after
    // growth to 128, so coordinates must be taken again once it grows.
    const ScreenRect uv = atlas.Uv(first);
    EXPECT_FLOAT_EQ(uv.width, float(first.width) / GlyphAtlas::kWidth);
    EXPECT_FLOAT_EQ(uv.height, float(first.height) / float(atlas.Image().height));
}

TEST_F(GlyphAtlasTest, ReportsChangesOnce) {
    GlyphAtlas atlas;
    EXPECT_TRUE(atlas.TakeChanged());  // a new atlas must be uploaded once
    EXPECT_FALSE(atlas.TakeChanged());
    atlas.Get(fonts_, face_, GlyphOf("A"));
    EXPECT_TRUE(atlas.TakeChanged());
    atlas.Get(fonts_, face_, GlyphOf("A"));
    EXPECT_FALSE(atlas.TakeChanged());
}

}  // namespace
}  // namespace lk::ui
