// What the painter puts in the overlay draw list.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_world.h"

namespace lk::test {
namespace {

class Draw : public ::testing::Test {
protected:
    void SetUp() override { w.Step(); }
    const std::vector<OverlayQuad>& Quads() {
        return w.world.GetService<OverlayService>().Target().Overlay().Quads();
    }
    // The quads lying inside a rectangle.
    std::vector<OverlayQuad> Within(ScreenRect area) {
        std::vector<OverlayQuad> out;
        for (const OverlayQuad& q : Quads())
            if (q.rect.x >= area.x - 1e-3f && q.rect.y >= area.y - 1e-3f &&
                q.rect.x + q.rect.width <= area.x + area.width + 1e-3f &&
                q.rect.y + q.rect.height <= area.y + area.height + 1e-3f)
                out.push_back(q);
        return out;
    }
    float Area(const std::vector<OverlayQuad>& quads) {
        float a = 0;
        for (const OverlayQuad& q : quads)
            a += q.rect.width * q.rect.height;
        return a;
    }
    UiWorld w{"draw.yaml"};
};

TEST_F(Draw, ACanvasGroupFadesAPlainColour) {
    const auto red = Within({50, 50, 100, 100});
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(red[0].texture);  // no sprite: the plain white texel
    EXPECT_EQ(red[0].clip.width, 0);
}

TEST_F(Draw, ASlicedPanelKeepsItsCornersAtPixelSize) {
    const auto panel = Within({200, 50, 300, 200});
    ASSERT_EQ(panel.size(), 9u);
    // The drawn rounded sprite keeps a 12 px border: the bottom-left corner is 12x12 px and shows
    // the sprite's 12 of its 26 texels.
    EXPECT_FLOAT_EQ(panel[0].rect.width, 12);
    EXPECT_FLOAT_EQ(panel[0].rect.height, 12);
    EXPECT_FLOAT_EQ(panel[0].uv.width, 12.0f / 26);
    EXPECT_FLOAT_EQ(Area(panel), 300 * 200);
    EXPECT_TRUE(panel[0].texture);
}

TEST_F(Draw, TextDrawsOneQuadPerVisibleGlyphFromTheAtlas) {
    const auto glyphs = Within({600, 0, 300, 200});
    ASSERT_EQ(glyphs.size(), 4u);  // A, b, C, d: the space has no pixels
    EXPECT_EQ(glyphs[0].color, (Color{1, 1, 1, 0.5f}));
    // A colour tag picks the colour; the element's alpha still applies.
    EXPECT_EQ(glyphs[2].color, (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(glyphs[0].texture, glyphs[3].texture);
    // Glyphs sit on whole pixels.
    for (const OverlayQuad& g : glyphs)
        EXPECT_EQ(g.rect.x, std::round(g.rect.x));
}

TEST_F(Draw, AMaskClipsAndDropsWhatItHides) {
    const ScreenRect view{1000, 50, 100, 100};
    int inView = 0;
    for (const OverlayQuad& q : Quads()) {
        if (q.clip.width == 0)
            continue;
        ++inView;
        EXPECT_EQ(q.clip.x, view.x);
        EXPECT_EQ(q.clip.width, view.width);
    }
    EXPECT_EQ(inView, 1);  // Inside, clipped; Away lies outside the view and is not drawn at all
}

TEST_F(Draw, FillsShowTheirFraction) {
    // Horizontal from the left: 30% of 200 px, and 30% of the texture.
    const auto bar = Within({300, 400, 200, 20});
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_FLOAT_EQ(bar[0].rect.width, 60);
    EXPECT_FLOAT_EQ(bar[0].uv.width, 0.3f);

    // A quarter turn clockwise from the top fills the top-right quadrant exactly.
    const ScreenRect timer{50, 400, 100, 100};
    auto quarter = Within(timer);
    EXPECT_FLOAT_EQ(Area(quarter), 2500);
    for (const OverlayQuad& q : quarter) {
        EXPECT_GE(q.rect.x, 100 - 1e-3f);
        EXPECT_GE(q.rect.y, 450 - 1e-3f);
    }
    // 60% of the turn covers 60% of the square, to within the 2 px column steps along the two edges.
    w.Get<Image>("Canvas/Timer").fillAmount = 0.6f;
    w.Step();
    EXPECT_NEAR(Area(Within(timer)), 6000, 100);
}

}  // namespace
}  // namespace lk::test

namespace lk::test {
namespace {

// The column where a row of a one-channel image is brightest, and that brightness.
std::pair<int, int> BrightestInRow(const ImageData& image, int y) {
    int best = 0, value = -1;
    for (int x = 0; x < image.width; ++x)
        if (int v = image.pixels[size_t(y) * size_t(image.width) + size_t(x)]; v > value)
            best = x, value = v;
    return {best, value};
}

TEST(Sprites, AnArcBowsOutTowardsItsSideAndTapersAtItsEnds) {
    const ImageData right = shapes::Arc(256, 40, 0);
    ASSERT_EQ(right.width, 40);
    ASSERT_EQ(right.height, 256);
    const auto [middleX, middle] = BrightestInRow(right, 128);
    const auto [quarterX, quarter] = BrightestInRow(right, 64);
    EXPECT_GE(middleX, 30) << "the middle touches the outer edge";
    EXPECT_EQ(middle, 255);
    EXPECT_LT(quarterX, middleX) << "a quarter of the way along it has curved inwards";
    EXPECT_LT(BrightestInRow(right, 0).second, 64) << "the ends fade out";
    // The other three are the same arc mirrored and turned on its side.
    const ImageData left = shapes::Arc(256, 40, 2), up = shapes::Arc(256, 40, 1),
                    down = shapes::Arc(256, 40, 3);
    ASSERT_EQ(up.width, 256);
    ASSERT_EQ(up.height, 40);
    for (int y = 0; y < 256; y += 17)
        for (int x = 0; x < 40; x += 3) {
            const uint8_t v = right.pixels[size_t(y) * 40 + size_t(x)];
            EXPECT_EQ(left.pixels[size_t(y) * 40 + size_t(39 - x)], v);
            EXPECT_EQ(up.pixels[size_t(x) * 256 + size_t(y)], v);
            EXPECT_EQ(down.pixels[size_t(39 - x) * 256 + size_t(y)], v);
        }
}

}  // namespace
}  // namespace lk::test
