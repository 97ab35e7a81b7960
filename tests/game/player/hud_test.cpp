// The player and HUD templates as the game scene will hold them: every reference found, the
// joystick in the left third and the run panel under the desktop's Shift finger on any screen.
#include "player_world.h"

namespace lk::test {
namespace {

TEST(PlayerTemplates, LoadWithEveryReferenceFoundAndNothingToReport) {
    Log::Capture log;
    World world;
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("tests/content/player/room.yaml", error)) << error;
    world.Step(kFrame);
    for (const Log::Line& line : log.Lines())
        EXPECT_EQ(line.level, LogLevel::Info) << line.message;
    const PlayerMovement& m = *world.FindObjectOfType<PlayerMovement>();
    EXPECT_TRUE(m.Object().CompareTag("Player"));
    EXPECT_EQ(m.Object().Child(0), m.cameraTransform.Get())
        << "the first child is the look pivot and the camera";
    EXPECT_EQ(m.mainCamera->Object().Name(), "Camera");
    EXPECT_TRUE(m.highlightCamera && m.fallAudioSource && m.runVisualAnimator && m.playerAnimator);
    EXPECT_TRUE(m.squatSound && m.standSound && m.fallSound);
    // The template's own four takes per floor; the room cuts its wood to two.
    World plain;
    SceneObject* player = plain.Instantiate(*plain.Assets().Load<Template>("templates/player.yaml", error));
    ASSERT_TRUE(player) << error;
    const FootstepSound& steps = *player->GetComponent<FootstepSound>();
    for (const auto* list : {&steps.grassWalkSounds, &steps.woodWalkSounds, &steps.stoneWalkSounds})
        EXPECT_EQ(list->size(), 4u);
}

TEST(PlayerTemplates, TheJoystickStaysInTheLeftThirdAndTheRunPanelUnderShiftOnEveryScreen) {
    struct Screen {
        int width, height;
    };
    // Landscape phones and tablets: 16:9, 4:3 and 20:9.
    for (const Screen s : {Screen{1280, 720}, Screen{1024, 768}, Screen{2400, 1080}}) {
        WorldOptions options;
        options.screenWidth = s.width;
        options.screenHeight = s.height;
        World world(options);
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow("tests/content/player/room.yaml", error)) << error;
        world.Step(kFrame);
        const PlayerMovement& m = *world.FindObjectOfType<PlayerMovement>();
        const ScreenRect stick = m.fixedJoystick->GetComponent<RectTransform>()->WorldRect();
        EXPECT_GT(stick.width, 0) << s.width;
        EXPECT_LE(stick.x + stick.width, float(s.width / 3)) << s.width << "x" << s.height;
        const ScreenRect run = m.runPanel->WorldRect();
        const Vec2 shift{0.9f * float(s.width), 0.15f * float(s.height)};
        EXPECT_TRUE(run.Contains(shift)) << s.width << "x" << s.height;
        EXPECT_GE(run.x, stick.x + stick.width) << "the run panel keeps clear of the joystick";
    }
}

}  // namespace
}  // namespace lk::test
