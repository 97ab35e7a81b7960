// The GPU passes on plain frame data, drawn off-screen by Mesa's software renderer.
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/view_math.h"
#include "engine/render/window.h"

namespace lk::render {
namespace {

constexpr int kWidth = 96, kHeight = 64;

class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        window_ = GlWindow::Open(options, error).release();
        ASSERT_NE(window_, nullptr) << error;
        renderer_ = Renderer::Create(error).release();
        ASSERT_NE(renderer_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete renderer_;
        delete window_;
    }
    void SetUp() override {
        frame_.Clear();
        frame_.environment = {};
        frame_.environment.ambient = {0, 0, 0, 1};
        frame_.post = {};
        frame_.post.vignette = 0;
        renderer_->SetQuality(GpuQuality{});
        renderer_->Overlay().Overlay().Clear();
    }

    // A camera at `eye` looking along +Z.
    CameraItem Camera(Vec3 eye = {0, 0, 0}) {
        CameraItem c;
        c.position = eye;
        c.view = ViewFromBasis(kRight, kUp, kForward, eye);
        c.projection = Perspective(60, float(kWidth) / kHeight, 0.05f, 50);
        c.isMain = true;
        return c;
    }
    DrawItem Box(Vec3 centre, Vec3 size, Color color = {0.8f, 0.8f, 0.8f, 1}) {
        DrawItem d;
        d.model = glm::scale(glm::translate(Mat4(1), centre), size);
        d.scale = size;
        d.centre = centre;
        d.radius = glm::length(size) * 0.5f;
        d.surface.color = color;
        return d;
    }
    LightItem PointLight(Vec3 position, float intensity, float range, bool shadows = false) {
        LightItem l;
        l.position = position;
        l.color = Vec3(intensity);
        l.range = range;
        l.shadows = shadows;
        l.id = frame_.lights.size() + 1;
        return l;
    }
    ImageData Render() {
        renderer_->Render(frame_, kWidth, kHeight, kWidth, kHeight);
        renderer_->DrawOverlay(kWidth, kHeight);
        ImageData image;
        renderer_->ReadOutput(image);
        return image;
    }
    static int Luma(const ImageData& img, int x, int y) {
        const uint8_t* p = &img.pixels[size_t((y * img.width + x) * 4)];
        return (p[0] * 2 + p[1] * 5 + p[2]) / 8;
    }

    static GlWindow* window_;
    static Renderer* renderer_;
    FrameDesc frame_;
};

GlWindow* RendererTest::window_ = nullptr;
Renderer* RendererTest::renderer_ = nullptr;

// A floor lit from above with a box standing between the light and the floor: with shadow maps
// the floor straight under the box (seen from the camera, which looks down past the box's side)
// is dark; without them it is as bright as the floor beside it.
TEST_F(RendererTest, ShadowMapsDarkenWhatTheOccluderHides) {
    CameraItem cam = Camera({0, 2, -1});
    Vec3 f = glm::normalize(Vec3(0, -1, 1.2f));
    Vec3 r = glm::normalize(glm::cross(kUp, f));
    cam.view = ViewFromBasis(r, glm::cross(f, r), f, cam.position);
    frame_.cameras.push_back(cam);
    frame_.draws.push_back(Box({0, -0.05f, 2}, {8, 0.1f, 8}));
    frame_.draws.push_back(Box({0.6f, 1.0f, 2}, {0.6f, 0.1f, 0.6f}));  // a shelf over the floor
    frame_.lights.push_back(PointLight({0.6f, 2.5f, 2}, 6, 6, true));
    // Where the floor under the shelf appears: project the point (0.6, 0, 2) ahead of the shelf
    // edge as seen from the camera; the shelf hides (0.6, 0, 2) itself, so look just past it.
    Mat4 vp = cam.projection * cam.view;
    auto pixel = [&](Vec3 world) {
        Vec4 clip = vp * Vec4(world, 1);
        return glm::ivec2((clip.x / clip.w * 0.5f + 0.5f) * kWidth,
                          (clip.y / clip.w * 0.5f + 0.5f) * kHeight);
    };
    glm::ivec2 shaded = pixel({0.6f, 0, 2.25f}), open = pixel({-1.2f, 0, 2.25f});

    GpuQuality none;
    renderer_->SetQuality(none);
    ImageData flat = Render();
    GpuQuality shadows;
    shadows.shadowMapSize = 128;
    shadows.maxShadowedLights = 2;
    renderer_->SetQuality(shadows);
    ImageData shadowed = Render();
    EXPECT_EQ(renderer_->Counters().shadowMapsRendered, 1);

    EXPECT_GT(Luma(flat, shaded.x, shaded.y), 40);
    EXPECT_LT(Luma(shadowed, shaded.x, shaded.y), Luma(flat, shaded.x, shaded.y) / 3);
    EXPECT_NEAR(Luma(shadowed, open.x, open.y), Luma(flat, open.x, open.y), 3);

    EXPECT_EQ(renderer_->Counters().shadowFacesRendered, 6);

    // Nothing moved: the map is reused, and the picture stays the same.
    ImageData again = Render();
    EXPECT_EQ(renderer_->Counters().shadowMapsRendered, 0);
    EXPECT_EQ(Luma(again, shaded.x, shaded.y), Luma(shadowed, shaded.x, shaded.y));

    // The shelf hangs 1.5 m below the lamp and 0.43 m across its sphere: about 17 degrees from
    // straight down, inside the downward face's 45. Moved a little, it is redrawn in that face alone.
    frame_.draws[1].model = glm::translate(frame_.draws[1].model, {0.1f, 0, 0});
    frame_.draws[1].centre.x += 0.06f;
    Render();
    EXPECT_EQ(renderer_->Counters().shadowMapsRendered, 1);
    EXPECT_EQ(renderer_->Counters().shadowFacesRendered, 1);
}

// Three boxes in a row, each with its own lamps in front: none on the left, one in the middle and
// two on the right (the second weaker), every range too short to reach a neighbour (the middle
// lamp is 1.5 m from its box's centre and 3.4 m from the others', against a range of 1.6 and a
// box radius of 0.87). Each draw is shaded by a shader built for its own lights, so the left box
// gets only the (zero) ambient, the right one more than the middle one, and a box's pixels do
// not depend on what else is drawn around it with other builds. With one light per draw the right
// box keeps only its stronger lamp, which stands where the middle box's lamp stands to its box.
TEST_F(RendererTest, EachSurfaceIsLitOnlyByTheLightsThatReachIt) {
    frame_.cameras.push_back(Camera());
    frame_.draws.push_back(Box({-3, 0, 6}, Vec3(1)));
    frame_.draws.push_back(Box({0, 0, 6}, Vec3(1)));
    frame_.draws.push_back(Box({3, 0, 6}, Vec3(1)));
    frame_.lights.push_back(PointLight({0, 0, 4.5f}, 3, 1.6f));
    frame_.lights.push_back(PointLight({3, 0, 4.5f}, 3, 1.6f));
    frame_.lights.push_back(PointLight({3, 0.3f, 4.6f}, 1.5f, 1.6f));
    auto pixel = [&](Vec3 world) {
        Vec4 clip = frame_.cameras[0].projection * frame_.cameras[0].view * Vec4(world, 1);
        return glm::ivec2((clip.x / clip.w * 0.5f + 0.5f) * kWidth,
                          (clip.y / clip.w * 0.5f + 0.5f) * kHeight);
    };
    const glm::ivec2 left = pixel({-3, 0, 5.5f}), middle = pixel({0, 0, 5.5f}), right = pixel({3, 0, 5.5f});

    ImageData all = Render();
    EXPECT_LE(Luma(all, left.x, left.y), 1);
    EXPECT_GT(Luma(all, middle.x, middle.y), 20);
    EXPECT_GT(Luma(all, right.x, right.y), Luma(all, middle.x, middle.y) + 5);

    FrameDesc whole = frame_;
    frame_.draws = {whole.draws[1]};
    frame_.lights = {whole.lights[0]};
    ImageData alone = Render();
    EXPECT_EQ(Luma(alone, middle.x, middle.y), Luma(all, middle.x, middle.y));

    frame_ = whole;
    GpuQuality one;
    one.maxLightsPerDraw = 1;
    renderer_->SetQuality(one);
    ImageData single = Render();
    EXPECT_NEAR(Luma(single, right.x, right.y), Luma(all, middle.x, middle.y), 2);
}

// A camera inside a tube (a barrel seen by whoever hides in it) looks at the tube's back
// faces. Culled, they vanish and the black background shows; double-sided, the wall is drawn
// and, its normal turned towards the camera, lit by the light beside the camera.
TEST_F(RendererTest, DoubleSidedSurfacesShowTheirInside) {
    frame_.cameras.push_back(Camera({0, 0, 0}));
    DrawItem tube = Box({0, 0, 0}, {1, 1, 1});
    tube.mesh = PrimitiveMesh::Tube;  // 1 across, 2 tall: the wall is 0.5 in front, all round
    frame_.draws.push_back(tube);
    frame_.lights.push_back(PointLight({0, 0, -0.2f}, 2, 3));
    const int cx = kWidth / 2, cy = kHeight / 2;

    ImageData culled = Render();
    EXPECT_LT(Luma(culled, cx, cy), 3);

    frame_.draws[0].surface.doubleSided = true;
    ImageData inside = Render();
    EXPECT_GT(Luma(inside, cx, cy), 60);

    // A double-sided surface leaves culling on for the next: a box seen from inside stays unseen.
    frame_.draws.push_back(Box({0, 0, 0}, {0.6f, 0.6f, 0.6f}, {1, 1, 1, 1}));
    ImageData both = Render();
    EXPECT_NEAR(Luma(both, cx, cy), Luma(inside, cx, cy), 2);
}

// A wall facing the camera meets a floor; the occlusion pass darkens the crease and leaves the
// open middle of the wall alone (no occluder within the radius there).
TEST_F(RendererTest, AmbientOcclusionDarkensCreasesOnly) {
    CameraItem cam = Camera({0, 1, -1});
    frame_.cameras.push_back(cam);
    frame_.environment.ambient = {0.6f, 0.6f, 0.6f, 1};
    frame_.draws.push_back(Box({0, -0.05f, 2}, {8, 0.1f, 8}));
    frame_.draws.push_back(Box({0, 1.5f, 3}, {8, 3, 0.1f}));
    frame_.post.aoRadius = 0.5f;
    frame_.post.ambientOcclusion = false;
    ImageData plain = Render();
    frame_.post.ambientOcclusion = true;
    ImageData occluded = Render();
    // The wall 5 cm above the crease, seen from (0, 1, -1), is below the view axis; find its row.
    // The floor there hides a wide part of the hemisphere, so it must be clearly darker.
    Mat4 vp = cam.projection * cam.view;
    Vec4 clip = vp * Vec4(0, 0.05f, 2.95f, 1);
    int creaseY = int((clip.y / clip.w * 0.5f + 0.5f) * kHeight);
    EXPECT_LT(Luma(occluded, kWidth / 2, creaseY), Luma(plain, kWidth / 2, creaseY) - 10);
    EXPECT_NEAR(Luma(occluded, kWidth / 2, kHeight - 8), Luma(plain, kWidth / 2, kHeight - 8), 3);
}

TEST_F(RendererTest, OverlayDrawsInOrderWithCoverageAndClip) {
    OverlayPass& overlay = renderer_->Overlay();
    // A 4×1 coverage texture: 0, 85, 170, 255 across.
    TextureId coverage = overlay.CreateTexture(ImageData{4, 1, 1, {0, 85, 170, 255}});
    OverlayDrawList& list = overlay.Overlay();
    list.Add({{0, 0, 48, 64}, {0, 0, 1, 1}, {1, 0, 0, 1}, {}, {}});                 // red left half
    list.Add({{24, 0, 48, 64}, {0, 0, 1, 1}, {0, 0, 1, 1}, {}, {40, 0, 100, 64}});  // blue, clipped at x 40
    list.Add({{0, 32, 96, 32}, {0, 0, 1, 1}, {1, 1, 1, 1}, coverage, {}});          // white text-like band
    ImageData image = Render();
    auto at = [&](int x, int y) { return &image.pixels[size_t((y * kWidth + x) * 4)]; };
    EXPECT_EQ(at(10, 10)[0], 255);  // red, not reached by the clipped blue
    EXPECT_EQ(at(30, 10)[2], 0);    // the blue quad starts at 24 but is clipped below 40
    EXPECT_EQ(at(60, 10)[2], 255);  // blue drawn after red where the clip allows
    // The band's coverage rises left to right, texel centres at 12, 36, 60 and 84 px.
    // Blending white at coverage c over a colour with no green leaves green = 255 c.
    EXPECT_NEAR(at(36, 48)[1], 85, 3);
    EXPECT_NEAR(at(60, 48)[1], 170, 3);
    EXPECT_EQ(at(84, 48)[1], 255);
    overlay.DestroyTexture(coverage);
}

}  // namespace
}  // namespace lk::render
