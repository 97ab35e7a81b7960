// Quality levels, render resolution and texture resources found by path.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render.h"
#include "engine/render/image_file.h"
#include "engine/render/texture_gen.h"

namespace lk {
namespace {

WorldOptions Options(std::string contentRoot = LK_SOURCE_DIR "/tests/content/render") {
    WorldOptions o;
    o.contentRoot = std::move(contentRoot);
    o.screenWidth = 1280;
    o.screenHeight = 720;
    return o;
}

TEST(Graphics, QualityLevelsByIndexAndName) {
    World world(Options());
    Graphics& g = world.GetService<Graphics>();
    EXPECT_EQ(g.QualityLevel(), 2);  // Standard, until settings choose
    EXPECT_EQ(Graphics::FindQualityLevel("Ultra"), 0);
    EXPECT_EQ(Graphics::FindQualityLevel("High"), 1);
    EXPECT_EQ(Graphics::FindQualityLevel("Standard"), 2);
    EXPECT_EQ(Graphics::FindQualityLevel("Low"), -1);
    EXPECT_TRUE(g.SetQualityLevel(1));
    EXPECT_EQ(g.Quality().name, "High");
    Log::Capture log;
    EXPECT_FALSE(g.SetQualityLevel(3));
    EXPECT_EQ(g.QualityLevel(), 1);
    EXPECT_TRUE(log.Contains("There is no quality level 3 (0 to 2)", LogLevel::Warning));
    // Each level spends at least as much as the one below it.
    auto p = Graphics::Profiles();
    for (size_t i = 1; i < p.size(); ++i) {
        EXPECT_GE(p[i - 1].maxTextureSize, p[i].maxTextureSize);
        EXPECT_GE(p[i - 1].aoSamples, p[i].aoSamples);
        EXPECT_GE(p[i - 1].maxShadowedLights, p[i].maxShadowedLights);
    }
}

// 1280×720 rendered at 0.5: the Screen reports 640×360 and the safe area (a 40 px notch on the
// left of the window) shrinks with it to 20 px.
TEST(Graphics, RenderResolutionIsTheScreenAndScalesTheSafeArea) {
    World world(Options());
    Graphics& g = world.GetService<Graphics>();
    g.SetNative(1280, 720, 60);
    g.SetSafeInsets(40, 0, 0, 0);
    EXPECT_EQ(world.GetScreen().safeArea.x, 40);
    g.SetRenderResolution(640, 360);
    const Screen& s = world.GetScreen();
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.height, 360);
    EXPECT_EQ(s.safeArea.x, 20);
    EXPECT_EQ(s.safeArea.width, 620);
    EXPECT_EQ(s.safeArea.height, 360);
    g.SetRenderResolution(1280, 720);  // the native size is no scale at all
    EXPECT_FALSE(g.HasRenderResolution());
    EXPECT_EQ(world.GetScreen().width, 1280);
}

TEST(Textures, ResourcesByQualityFolderAreFilesOrGenerated) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "lk_render_textures";
    fs::create_directories(root / "1ATextures" / "High");
    ImageData painted{2, 1, 4, {10, 20, 30, 255, 40, 50, 60, 255}};
    ASSERT_TRUE(render::WritePngFile((root / "1ATextures/High/painted.png").string(), painted));
    World world(Options(root.string()));

    std::shared_ptr<Texture> file = FindTexture(world, "1ATextures/High/painted");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Name(), "painted");
    EXPECT_EQ(file->Image().pixels, painted.pixels);
    EXPECT_EQ(FindTexture(world, "1ATextures/High/painted"), file) << "loaded once and shared";

    // No file: a generated texture of that name, sized by its level's folder.
    std::shared_ptr<Texture> high = FindTexture(world, "1ATextures/High/wood");
    std::shared_ptr<Texture> standard = FindTexture(world, "1ATextures/Standard/wood");
    ASSERT_TRUE(high && standard);
    EXPECT_EQ(high->Width(), 512);
    EXPECT_EQ(standard->Width(), 256);
    EXPECT_EQ(high->Name(), "wood");
    // Made when first asked for (the renderer's upload), and then the generator's own pixels.
    ImageData wood;
    ASSERT_TRUE(render::GenerateTexture("wood", 256, wood));
    EXPECT_EQ(standard->Image().pixels, wood.pixels);
    EXPECT_EQ(standard->Image().height, 256);
    // Once the renderer holds its copy a generated texture frees its pixels and keeps its size;
    // asked again, it makes the same pixels. A loaded texture cannot be made again: it keeps them.
    standard->ReleaseImage();
    EXPECT_EQ(standard->Width(), 256);
    EXPECT_EQ(standard->Image().pixels, wood.pixels);
    file->ReleaseImage();
    EXPECT_EQ(file->Image().pixels, painted.pixels);
    EXPECT_FALSE(FindTexture(world, "1ATextures/High/marble"));
    fs::remove_all(root);
}

}  // namespace
}  // namespace lk
