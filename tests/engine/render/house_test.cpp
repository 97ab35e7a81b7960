// The test house loads from content, renders as a dim house at night, and its steady frames,
// rendering included, allocate nothing.
#include "tests/engine/render/display_fixture.h"
#include "tests/support/allocation_counter.h"

namespace lk::test {
namespace {

class House : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        std::string error;
        ASSERT_TRUE(GetWorld().LoadSceneNow("tests/content/render/house.yaml", error)) << error;
    }
};

// From the front door the view runs down the dark corridor, with the lit kitchen through the
// doorway on the left: most pixels are near black, a fair share are clearly lit.
TEST_F(House, LooksLikeADimHouseAtNight) {
    Log::Capture log;
    for (int i = 0; i < 3; ++i)
        Frame();
    for (const Log::Line& line : log.Lines())
        EXPECT_EQ(line.level, LogLevel::Info) << line.message;
    ImageData image;
    GetDisplay().ReadPixels(image);
    int dark = 0, lit = 0;
    const int total = image.width * image.height;
    for (int i = 0; i < total; ++i) {
        const uint8_t* p = &image.pixels[size_t(i) * 4];
        int luma = (2 * p[0] + 5 * p[1] + p[2]) / 8;
        dark += luma < 30;
        lit += luma > 90;
    }
    EXPECT_GT(dark, total * 4 / 10);
    EXPECT_GT(lit, total / 20);
    const RenderStats& stats = GetDisplay().Stats();
    EXPECT_GT(stats.drawCalls, 50);
    EXPECT_EQ(stats.cameras, 1);
    EXPECT_GE(stats.lights, 5);
    EXPECT_GT(stats.particles, 0);  // the candle and the steam
}

TEST_F(House, SteadyFramesAllocateNothing) {
    for (int i = 0; i < 30; ++i)
        Frame();  // shadow maps, textures, buffers reach their size
    AllocationCounter counter;
    for (int i = 0; i < 30; ++i) {
        Frame();
        GetDisplay().Present();
    }
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace lk::test
