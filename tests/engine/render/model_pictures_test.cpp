// Pictures of models drawn off-screen by the renderer.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "tests/engine/render/display_fixture.h"

namespace lk::test {
namespace {

using ModelPicturesTest = DisplayFixture;

const uint8_t* PictureAt(const ImageData& image, int x, int y) {
    return &image.pixels[size_t((y * image.width + x) * 4)];
}

TEST_F(ModelPicturesTest, AModelIsFittedWithAMarginAndAnOutlineInTheNextFrame) {
    // A red box twice as wide as it is deep and thin, seen from above at 50 degrees: its widest
    // extent on screen fills 80 % of the picture (10 % margin each side), plus the one-pixel
    // outline each side; the corners stay clear.
    // The model's own frame counts, not its pose in the room.
    SceneObject& model = GetWorld().CreateObject("Model");
    model.SetPosition({5, 1, 3});
    model.SetRotation(QuatFromEuler({0, 70, 0}));
    model.SetLocalScale({3, 3, 3});
    SceneObject& box = AddBox({0, 0, 0}, {2, 0.1f, 1}, {0.8f, 0.1f, 0.1f, 1}).Object();
    box.SetParent(&model, false);
    std::vector<ImageData> pictures;
    ASSERT_TRUE(GetWorld().GetService<ModelPictures>().Request(
        model, 64, [&](ImageData picture) { pictures.push_back(std::move(picture)); }));
    EXPECT_TRUE(pictures.empty());  // drawn by the display, not at the request
    GetWorld().Step(1 / 60.0f);
    ASSERT_EQ(pictures.size(), 1u);
    const ImageData& image = pictures[0];
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 64);
    int left = 64, right = -1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (PictureAt(image, x, y)[3] > 128)
                left = std::min(left, x), right = std::max(right, x);
    EXPECT_NEAR(right - left + 1, 64 * 0.8f + 2, 2);
    EXPECT_EQ(PictureAt(image, 0, 0)[3], 0);
    EXPECT_EQ(PictureAt(image, 63, 63)[3], 0);
    const uint8_t* centre = PictureAt(image, 32, 32);
    EXPECT_GT(centre[0], 4 * centre[1]);  // red, lit
    EXPECT_EQ(centre[3], 255);
    // The outline is dark: the first opaque pixel of the middle row.
    int x = 0;
    while (x < 64 && PictureAt(image, x, 32)[3] <= 128)
        ++x;
    ASSERT_LT(x, 32);
    EXPECT_LT(PictureAt(image, x, 32)[0], 40);
    GetWorld().Step(1 / 60.0f);
    EXPECT_EQ(pictures.size(), 1u);  // once
}

TEST_F(ModelPicturesTest, OnlyPartsThatShowWithTheModelAreDrawnAndNoPartsIsNoPicture) {
    // A white box on the model's root and, on a switched-off child, a box three metres aside that
    // would shrink the root's to a quarter of the picture: only the root's box counts, so its
    // larger extent on screen fills 80 % of the picture plus the outline.
    MeshRenderer& root = AddBox({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    SceneObject& hidden = GetWorld().CreateObject("Hidden");
    hidden.SetParent(&root.Object());
    hidden.SetLocalPosition({3, 0, 0});
    hidden.AddComponent<MeshRenderer>();
    hidden.SetActive(false);
    ImageData picture;
    ASSERT_TRUE(GetWorld().GetService<ModelPictures>().Request(root.Object(), 40,
                                                               [&](ImageData p) { picture = std::move(p); }));
    GetWorld().Step(1 / 60.0f);
    ASSERT_EQ(picture.width, 40);
    int left = 40, right = -1, bottom = 40, top = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (PictureAt(picture, x, y)[3] > 128) {
                left = std::min(left, x), right = std::max(right, x);
                bottom = std::min(bottom, y), top = std::max(top, y);
            }
    EXPECT_NEAR(std::max(right - left, top - bottom) + 1, 40 * 0.8f + 2, 2);
    // A model with nothing that shows asks for nothing.
    root.SetEnabled(false);
    EXPECT_FALSE(GetWorld().GetService<ModelPictures>().Request(root.Object(), 40, [](ImageData) {}));
}

}  // namespace
}  // namespace lk::test
