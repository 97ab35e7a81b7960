#pragma once
// A headless world holding tests/content/player/room.yaml: the real player and HUD templates on
// floors of each kind. Frames are 1/64 s, so times and durations sum without rounding.

#include <gtest/gtest.h>

#include <string>

#include "engine/core.h"
#include "game/player/footstep_sound.h"
#include "game/player/player_movement.h"

namespace lk::test {

inline constexpr float kFrame = 1.0f / 64;
// The screen of a default world, and touch points on it away from every control.
inline constexpr int kScreenWidth = 1280;
inline constexpr Vec2 kRunPoint{1152, 108};  // where the desktop's Shift holds its finger: 90% across, 15% up

class PlayerWorld : public ::testing::Test {
protected:
    explicit PlayerWorld(const char* scene = "tests/content/player/room.yaml") {
        std::string error;
        loaded = world.LoadSceneNow(scene, error);
        EXPECT_TRUE(loaded) << error;
    }

    PlayerMovement& Movement() { return *world.FindObjectOfType<PlayerMovement>(); }
    FootstepSound& Footsteps() { return *world.FindObjectOfType<FootstepSound>(); }
    SceneObject& Body() { return Movement().Object(); }
    SceneObject& Camera() { return *Movement().cameraTransform; }
    CharacterController& Controller() { return *Movement().player; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }
    /// Frames until the body stands on the ground (at most a second).
    void Settle() {
        for (int i = 0; i < 64 && !(Controller().IsGrounded() && !Movement().isFalling); ++i)
            Frames(1);
    }
    void Stick(Vec2 deflection) { world.GetInput().SetJoystickOverride(deflection); }
    void Down(int finger, Vec2 at) { world.GetInput().Queue({InputEvent::Kind::Down, finger, at, {}}); }
    void MoveTo(int finger, Vec2 at) { world.GetInput().Queue({InputEvent::Kind::Move, finger, at, {}}); }
    void Up(int finger, Vec2 at) { world.GetInput().Queue({InputEvent::Kind::Up, finger, at, {}}); }
    /// Puts the body somewhere and lets the physics see it there.
    void Teleport(Vec3 feet) {
        Body().SetPosition(feet);
        world.GetService<Physics>().SyncTransforms();
    }

    World world;
    bool loaded = false;
};

}  // namespace lk::test
