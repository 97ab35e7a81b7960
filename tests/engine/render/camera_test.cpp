// The camera's screen maths, in the touch space: pixels from the bottom-left of the Screen.
#include <gtest/gtest.h>

#include "engine/render.h"

namespace lk {
namespace {

struct CameraFixture : ::testing::Test {
    CameraFixture() : world(MakeOptions()) {
        SceneObject& o = world.CreateObject("Eye");
        o.SetTag("MainCamera");
        o.SetPosition({1, 2, 3});
        camera = &o.AddComponent<Camera>();
        camera->fieldOfView = 90;  // tan(45°) = 1: a point at height h and depth h is on the top edge
    }
    static WorldOptions MakeOptions() {
        WorldOptions o;
        o.screenWidth = 200;
        o.screenHeight = 100;
        return o;
    }
    World world;
    Camera* camera;
};

TEST_F(CameraFixture, WorldToScreenFollowsThePerspective) {
    struct Case {
        Vec3 local;   // relative to the camera, which looks along +Z
        Vec3 screen;  // expected pixels and depth
    };
    // 90° vertically on a 2:1 screen: the half-height covers y/z = 1, the half-width x/z = 2.
    const Case cases[] = {{{0, 0, 5}, {100, 50, 5}},
                          {{0, 4, 4}, {100, 100, 4}},
                          {{-8, 0, 4}, {0, 50, 4}},
                          {{2, -1, 2}, {150, 25, 2}}};
    for (const Case& c : cases) {
        Vec3 s = camera->WorldToScreenPoint(Vec3(1, 2, 3) + c.local);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
        Vec3 back = camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::length(back - (Vec3(1, 2, 3) + c.local)), 0, 1e-4f);
    }
}

TEST_F(CameraFixture, ScreenRaysStartAtTheCameraAndFollowItsTurn) {
    camera->Object().SetEulerAngles({0, 90, 0});  // a positive yaw turns +Z towards +X
    CameraRay centre = camera->ScreenPointToRay({100, 50});
    EXPECT_EQ(centre.origin, Vec3(1, 2, 3));
    EXPECT_NEAR(glm::length(centre.direction - kRight), 0, 1e-5f);
    // The top edge is 45° up from the axis.
    CameraRay top = camera->ScreenPointToRay({100, 100});
    EXPECT_NEAR(top.direction.y, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(glm::length(top.direction), 1, 1e-6f);
    // A point along a ray lands back on its screen point.
    Vec3 s = camera->WorldToScreenPoint(top.GetPoint(7));
    EXPECT_NEAR(s.x, 100, 1e-3f);
    EXPECT_NEAR(s.y, 100, 1e-3f);
}

TEST_F(CameraFixture, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    SceneObject& other = world.CreateObject("Other");
    other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::Main(world), camera);
}

}  // namespace
}  // namespace lk
