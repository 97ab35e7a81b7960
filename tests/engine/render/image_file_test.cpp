#include "engine/render/image_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lk::render {
namespace {

TEST(ImageFile, PngKeepsPixelsAndRowOrder) {
    // Bottom row red, top row blue: a flip on either side would swap them.
    ImageData image{2, 2, 4, {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 128}};
    std::string path = (std::filesystem::temp_directory_path() / "lk_image_file_test.png").string();
    ASSERT_TRUE(WritePngFile(path, image));
    ImageData back;
    std::string error;
    ASSERT_TRUE(LoadImageFile(path, back, error)) << error;
    EXPECT_EQ(back.width, 2);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, image.pixels);
    std::filesystem::remove(path);
}

TEST(ImageFile, MissingFileNamesThePath) {
    ImageData image;
    std::string error;
    EXPECT_FALSE(LoadImageFile("/nonexistent/wall.png", image, error));
    EXPECT_NE(error.find("/nonexistent/wall.png"), std::string::npos);
}

TEST(ImageFile, ShrinkAveragesBlocks) {
    // 4×2 grey levels 0, 100 | 200, 40 over two rows; halving gives the mean of each 2×2 block.
    ImageData image{4, 2, 1, {0, 100, 200, 40, 100, 0, 40, 200}};
    ShrinkToFit(image, 2);
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 1);
    EXPECT_EQ(image.pixels[0], 50);   // (0 + 100 + 100 + 0) / 4
    EXPECT_EQ(image.pixels[1], 120);  // (200 + 40 + 40 + 200) / 4
}

}  // namespace
}  // namespace lk::render
