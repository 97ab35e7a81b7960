// What the player sees: rendered pixels of small scenes built in code, off-screen.
#include "tests/engine/render/display_fixture.h"
#include "tests/engine/render/sdl_events.h"

namespace lk::test {
namespace {

constexpr int kCx = DisplayFixture::kWidth / 2, kCy = DisplayFixture::kHeight / 2;

// A grey box 3 m ahead fills the middle of the view; a point light between it and the camera is
// all the light there is (the scene's ambient light is black, no fog), so the box is lit exactly
// where it stands, and black without the light.
TEST_F(DisplayFixture, ALitBoxIsVisibleWhereItStandsAndOnlyThere) {
    AddCamera({0, 0, 0});
    GetWorld().CreateObject("Night").AddComponent<RenderSettings>().ambientLight = {0, 0, 0, 1};
    MeshRenderer& box = AddBox({0, 0, 3}, {1, 1, 1}, {0.7f, 0.7f, 0.7f, 1});
    Light& light = AddPointLight({0, 0, 1.5f}, 2, 6);
    Frame();
    EXPECT_GT(Luma(kCx, kCy), 60);
    box.SetEnabled(false);
    Frame();
    EXPECT_EQ(Luma(kCx, kCy), 0) << "a renderer switched off is not drawn";
    box.SetEnabled(true);
    // The box spans ±0.5 m at 2.5 m (its front face): about ±0.35 of the half-height of a
    // 60° view, so the top row and the left edge of the image see only the black background.
    EXPECT_EQ(Luma(kCx, kHeight - 2), 0);
    EXPECT_EQ(Luma(2, kCy), 0);
    light.SetEnabled(false);
    Frame();
    EXPECT_EQ(Luma(kCx, kCy), 0);
}

// Spot and directional lights shine along their object's forward axis: the box's face towards
// the camera (−Z) is lit by a light pointing along +Z and dark when it is turned away.
TEST_F(DisplayFixture, SpotAndDirectionalLightsShineAlongTheirForwardAxis) {
    AddCamera({0, 0, 0});
    GetWorld().CreateObject("Night").AddComponent<RenderSettings>().ambientLight = {0, 0, 0, 1};
    AddBox({0, 0, 3}, {1, 1, 1}, {0.7f, 0.7f, 0.7f, 1});
    struct Case {
        LightType type;
        float yaw;  // 0 shines along +Z onto the box, 180 away from it
        bool lit;
    };
    for (Case c : {Case{LightType::Spot, 0, true}, Case{LightType::Spot, 180, false},
                   Case{LightType::Directional, 0, true}, Case{LightType::Directional, 180, false}}) {
        Light& light = AddPointLight({0, 0, 1}, 1.5f, 6);
        light.SetType(c.type);
        light.spotAngle = 40;
        light.Object().SetEulerAngles({0, c.yaw, 0});
        Frame();
        if (c.lit) {
            EXPECT_GT(Luma(kCx, kCy), 60) << int(c.type) << " " << c.yaw;
        } else {
            EXPECT_EQ(Luma(kCx, kCy), 0) << int(c.type) << " " << c.yaw;
        }
        GetWorld().Destroy(light.Object());
        Frame();
    }
}

// The hint glow: an object on the Highlight layer stands behind a wall. The main camera alone
// shows the wall; a second camera that clears depth only and draws the Highlight layer puts the
// object over the wall, and hiding that camera's object takes it away again.
TEST_F(DisplayFixture, TheHighlightLayerShowsThroughAWallOnlyOnTheHighlightCamera) {
    const int highlight = 12;
    AddCamera({0, 0, 0});
    AddPointLight({0, 0, 1}, 2, 8);
    AddBox({0, 0, 3}, {4, 4, 0.2f}, {0.2f, 0.2f, 0.8f, 1});
    MeshRenderer& item = AddBox({0, 0, 5}, {0.5f, 0.5f, 0.5f}, {0.1f, 0.1f, 0.1f, 1}, highlight);
    item.GetMaterial().EnableKeyword("_EMISSION");
    item.GetMaterial().SetColor("_EmissionColor", {1, 0.92156863f, 0.015686275f, 1});
    Camera& glow = AddCamera({0, 0, 0}, false);
    glow.depth = 1;
    glow.SetClearFlags(CameraClearFlags::DepthOnly);
    glow.cullingMask = 1 << highlight;
    glow.Object().SetActive(false);

    Frame();
    auto wall = Pixel(kCx, kCy);
    EXPECT_GT(wall[2], wall[0] + 20);  // blue wall
    glow.Object().SetActive(true);
    Frame();
    auto shown = Pixel(kCx, kCy);
    EXPECT_GT(shown[0], shown[2] + 80);  // the glow's yellow: red and green well over blue
    EXPECT_GT(shown[1], shown[2] + 60);
    auto aside = Pixel(kCx - 40, kCy);  // the wall beside the item is untouched
    EXPECT_GT(aside[2], aside[0] + 20);
    glow.Object().SetActive(false);
    Frame();
    EXPECT_EQ(Pixel(kCx, kCy), wall);
}

// A renderer can be drawn on another layer than its object's: a door moved to the Highlight
// layer for the glow shows through the wall on the highlight camera, while its object (and so its
// collider) stays on its own layer; following the object again takes it back behind the wall.
TEST_F(DisplayFixture, ARenderLayerMovesTheDrawingButNotTheObject) {
    const int highlight = 12;
    AddCamera({0, 0, 0});
    AddPointLight({0, 0, 1}, 2, 8);
    AddBox({0, 0, 3}, {4, 4, 0.2f}, {0.2f, 0.2f, 0.8f, 1});
    MeshRenderer& door = AddBox({0, 0, 5}, {0.5f, 0.5f, 0.5f}, {0.1f, 0.1f, 0.1f, 1});
    door.GetMaterial().EnableKeyword("_EMISSION");
    door.GetMaterial().SetColor("_EmissionColor", {1, 0.92156863f, 0.015686275f, 1});
    Camera& glow = AddCamera({0, 0, 0}, false);
    glow.depth = 1;
    glow.SetClearFlags(CameraClearFlags::DepthOnly);
    glow.cullingMask = 1 << highlight;

    Frame();
    auto wall = Pixel(kCx, kCy);
    EXPECT_GT(wall[2], wall[0] + 20) << "on its object's layer the door stays behind the wall";
    door.SetRenderLayer(highlight);
    Frame();
    auto shown = Pixel(kCx, kCy);
    EXPECT_GT(shown[0], shown[2] + 80);
    EXPECT_GT(shown[1], shown[2] + 60);
    EXPECT_EQ(door.Object().Layer(), 0) << "the object keeps its layer";
    EXPECT_EQ(door.RenderLayer(), highlight);
    door.SetRenderLayer(MeshRenderer::kObjectLayer);
    Frame();
    EXPECT_EQ(Pixel(kCx, kCy), wall);
    EXPECT_EQ(door.RenderLayer(), 0);
}

// A lamp lit by its material: switching "_EMISSION" on with an "_EmissionColor" adds that colour,
// switching it off restores the unlit pixel exactly.
TEST_F(DisplayFixture, EmissionOnAndOffChangesThePixel) {
    AddCamera({0, 0, 0});
    AddPointLight({0, 0, 1}, 0.5f, 6);
    MeshRenderer& lamp = AddBox({0, 0, 3}, {1, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
    Frame();
    auto dark = Pixel(kCx, kCy);
    lamp.GetMaterial().SetColor("_EmissionColor", {1, 0.3f, 0.1f, 1});
    Frame();
    EXPECT_EQ(Pixel(kCx, kCy), dark) << "the colour alone must not light it";
    lamp.GetMaterial().EnableKeyword("_EMISSION");
    Frame();
    auto lit = Pixel(kCx, kCy);
    EXPECT_GT(lit[0], dark[0] + 80);
    EXPECT_GT(lit[0] - dark[0], lit[2] - dark[2]);  // a warm glow adds more red than blue
    lamp.GetMaterial().DisableKeyword("_EMISSION");
    Frame();
    EXPECT_EQ(Pixel(kCx, kCy), dark);
}

TEST_F(DisplayFixture, ExposureBrightensTheImage) {
    Camera& camera = AddCamera({0, 0, 0});
    PostProcess& post = camera.Object().AddComponent<PostProcess>();
    post.ambientOcclusion = false;
    post.vignette = 0;
    AddPointLight({0, 0, 1.5f}, 0.6f, 6);
    AddBox({0, 0, 3}, {1, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
    Frame();
    int normal = Luma(kCx, kCy);
    post.exposure = 1;  // one stop: twice the light before tone mapping
    Frame();
    int brighter = Luma(kCx, kCy);
    post.exposure = -1;
    Frame();
    int darker = Luma(kCx, kCy);
    EXPECT_GT(brighter, normal + 15);
    EXPECT_LT(darker, normal - 15);
}

// Rendering at half size: the off-screen target and the Screen (the touch space) both become
// 80×45 while the window keeps 160×90; a click in the window's middle lands in the Screen's
// middle, and the camera puts a point on its axis at that same Screen point.
TEST_F(DisplayFixture, RenderScaleChangesTheTargetAndTheTouchSpaceTogether) {
    Camera& camera = AddCamera({0, 0, 0});
    Frame();
    EXPECT_EQ(GetDisplay().TargetWidth(), kWidth);
    GetWorld().GetService<Graphics>().SetRenderResolution(kWidth / 2, kHeight / 2);
    Frame();
    EXPECT_EQ(GetDisplay().TargetWidth(), kWidth / 2);
    EXPECT_EQ(GetDisplay().TargetHeight(), kHeight / 2);
    EXPECT_EQ(GetDisplay().Width(), kWidth);
    EXPECT_EQ(GetWorld().GetScreen().width, kWidth / 2);
    EXPECT_EQ(GetWorld().GetScreen().safeArea.width, float(kWidth / 2));

    PushMouseButton(kWidth / 2, kHeight / 2, true);
    Frame();
    ASSERT_EQ(GetWorld().GetInput().TouchCount(), 1);
    Vec2 touch = GetWorld().GetInput().GetTouch(0).position;
    Vec3 axis = camera.WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(touch.x, kWidth / 4.0f, 0.5f);
    EXPECT_NEAR(touch.y, kHeight / 4.0f, 0.5f);
    EXPECT_NEAR(axis.x, touch.x, 0.5f);
    EXPECT_NEAR(axis.y, touch.y, 0.5f);
}

// The interface paints in the render phase and its quads, given in Screen pixels, land over the
// 3D image in the same frame; at half render size a quad over the Screen's left half (0..40 of
// 80) still covers the window's left half (0..80 of 160).
TEST_F(DisplayFixture, InterfaceQuadsAreDrawnOverTheImageInTheTouchSpace) {
    AddCamera({0, 0, 0}).backgroundColor = {0, 0, 0.5f, 1};
    GetWorld().GetService<Graphics>().SetRenderResolution(kWidth / 2, kHeight / 2);
    OverlayService& overlay = GetWorld().GetService<OverlayService>();
    overlay.AddPainter([&overlay] {
        overlay.Target().Overlay().Add({{0, 0, 40, 45}, {0, 0, 1, 1}, {1, 0, 0, 1}, {}, {}});
    });
    Frame();
    EXPECT_EQ(Pixel(2, 2), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(kWidth / 2 - 2, kHeight - 2)[0], 255);
    auto right = Pixel(kWidth / 2 + 2, kCy);
    EXPECT_EQ(right[0], 0);
    EXPECT_GT(right[2], 100);  // the camera's background shows beside the quad
}

// A half-transparent black panel darkens what is behind it, and the frame read back is as opaque
// as the window shows it, so a screenshot of a dimmed menu is not see-through.
TEST_F(DisplayFixture, ATranslucentQuadDarkensTheImageAndTheFrameStaysOpaque) {
    AddCamera({0, 0, 0}).backgroundColor = {0, 0, 1, 1};
    OverlayService& overlay = GetWorld().GetService<OverlayService>();
    overlay.AddPainter([&overlay] {
        overlay.Target().Overlay().Add({{0, 0, 40, 45}, {0, 0, 1, 1}, {0, 0, 0, 0.5f}, {}, {}});
    });
    Frame();
    const auto dimmed = Pixel(2, 2), clear = Pixel(kWidth - 2, kHeight - 2);
    EXPECT_LT(dimmed[2], clear[2]);
    EXPECT_GT(dimmed[2], 0);
    EXPECT_EQ(dimmed[3], 255);
    EXPECT_EQ(clear[3], 255);
}

}  // namespace
}  // namespace lk::test
