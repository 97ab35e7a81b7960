/*
 * Gives each test its own world and an off-screen display of the same size, with helpers to fill
 * the scene, run a frame and read the result back. A test adds cameras, lights and boxes, calls
 * Frame, and then looks at Pixel or Luma. Both read the last frame, so a change to the scene needs
 * another Frame before it shows.
 */
#pragma once
// A small headless world with a display, for tests that look at rendered pixels.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render.h"

namespace lk::test {

class DisplayFixture : public ::testing::Test {
public:
    static constexpr int kWidth = 160, kHeight = 90;

protected:
    void SetUp() override {
        WorldOptions o;
        o.contentRoot = LK_SOURCE_DIR "/tests/content/render";
        o.screenWidth = kWidth;
        o.screenHeight = kHeight;
        world_ = std::make_unique<World>(o);
        DisplayOptions d;
        d.headless = true;
        d.width = kWidth;
        d.height = kHeight;
        display_ = Display::Create(*world_, d);
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with a null
        // display_.
        ASSERT_NE(display_, nullptr);
    }
    void TearDown() override {
        // The display was created on *world_, so it goes before the world.
        display_.reset();
        world_.reset();
    }

    World& GetWorld() { return *world_; }
    Display& GetDisplay() { return *display_; }

    /// A camera at `position` looking along +Z, tagged as the main one unless said otherwise.
    Camera& AddCamera(Vec3 position, bool main = true) {
        SceneObject& o = world_->CreateObject(main ? "MainCamera" : "Camera");
        if (main)
            o.SetTag("MainCamera");
        o.SetPosition(position);
        Camera& c = o.AddComponent<Camera>();
        c.backgroundColor = {0, 0, 0, 1};
        return c;
    }
    MeshRenderer& AddBox(Vec3 position, Vec3 size, Color color, int layer = 0) {
        SceneObject& o = world_->CreateObject("Box");
        o.SetPosition(position);
        o.SetLocalScale(size);
        o.SetLayer(layer);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.GetMaterial().SetColor("_Color", color);
        return r;
    }
    Light& AddPointLight(Vec3 position, float intensity, float range) {
        SceneObject& o = world_->CreateObject("Light");
        o.SetPosition(position);
        Light& l = o.AddComponent<Light>();
        l.intensity = intensity;
        l.range = range;
        return l;
    }
    void Frame() {
        // Events go in before the step, so input a test has queued counts in this same frame.
        display_->PumpEvents();
        world_->Step(1.0f / 60.0f);
    }
    /// RGBA of the last frame at window pixel (x, y), origin at the bottom-left.
    std::array<int, 4> Pixel(int x, int y) {
        display_->ReadPixels(image_);
        // Four bytes per pixel, rows from the bottom: (80, 45) at width 160 starts at byte (45·160
        // + 80)·4 = 29120. Both x and y must lie inside the image.
        const uint8_t* p = &image_.pixels[size_t((y * image_.width + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
    int Luma(int x, int y) {
        auto p = Pixel(x, y);
        // The weights add up to 8, so a grey of 100 gives 100; the division rounds down.
        return (2 * p[0] + 5 * p[1] + p[2]) / 8;
    }

private:
    std::unique_ptr<World> world_;
    std::unique_ptr<Display> display_;
    ImageData image_;
};

}  // namespace lk::test
