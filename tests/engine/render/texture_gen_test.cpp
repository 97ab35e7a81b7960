#include "engine/render/texture_gen.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lk::render {
namespace {

int ChannelDifference(const ImageData& img, int x0, int y0, int x1, int y1) {
    int d = 0;
    for (int c = 0; c < 3; ++c)
        d = std::max(d, std::abs(int(img.pixels[size_t((y0 * img.width + x0) * 4 + c)]) -
                                 int(img.pixels[size_t((y1 * img.width + x1) * 4 + c)])));
    return d;
}

// Seamless means the step across the wrap-around is no bigger than ordinary steps inside the
// image: compare the mean difference across the seam with the mean between neighbouring columns.
TEST(GeneratedTextures, TileWithoutASeamAndRepeatExactly) {
    for (std::string_view name : GeneratedTextureNames()) {
        ImageData a, b;
        ASSERT_TRUE(GenerateTexture(name, 64, a)) << name;
        ASSERT_TRUE(GenerateTexture(name, 64, b));
        EXPECT_EQ(a.pixels, b.pixels) << name << " must be the same every run";
        double seam = 0, inside = 0;
        for (int y = 0; y < 64; ++y) {
            seam += ChannelDifference(a, 63, y, 0, y) + ChannelDifference(a, y, 63, y, 0);
            inside += ChannelDifference(a, 31, y, 32, y) + ChannelDifference(a, y, 31, y, 32);
        }
        EXPECT_LE(seam, inside * 2.5 + 64) << name;
    }
}

TEST(GeneratedTextures, UnknownNamesAreRefused) {
    ImageData img;
    EXPECT_FALSE(GenerateTexture("marble", 64, img));
    EXPECT_FALSE(GenerateTexture("wood", 0, img));
}

}  // namespace
}  // namespace lk::render
