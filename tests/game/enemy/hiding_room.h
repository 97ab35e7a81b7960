#pragma once
// A headless world holding the hiding places' room (tests/content/hiding/room.yaml): the real
// player, HUDs and hiding interface, a wardrobe and a barrel with their LockerInteraction, a pane
// of glass to move about and two overlapping safe zones. Frames are 1/60 s.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "game/enemy/locker_interaction.h"
#include "game/enemy/player_safe_zone.h"
#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"
#include "game/player/footstep_sound.h"
#include "game/player/player_movement.h"

namespace lk::test {

inline constexpr float kRoomFrame = 1.0f / 60;
// Entering or leaving: 0.1 s, a fade of 0.2 s, another, 0.1 s; a few frames more for the waits'
// first checks, which come in the frame after each begins.
inline constexpr int kTransitionFrames = 45;
// The wardrobe's doors face the player at z 2.7; the eyes stand 1.65 above the feet.
inline constexpr float kWardrobeFront = 2.7f;

class HidingRoom : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    LockerInteraction& Wardrobe() { return Locker("Wardrobe"); }
    LockerInteraction& Barrel() { return Locker("Barrel"); }
    LockerInteraction& Locker(const char* name);
    SceneObject& Body() { return *world->FindWithTag("Player"); }
    PlayerMovement& Movement() { return *Body().GetComponent<PlayerMovement>(); }
    CharacterController& Controller() { return *Body().GetComponent<CharacterController>(); }
    ItemInHand& Hand() { return *Body().GetComponent<ItemInHand>(); }
    FootstepSound& Footsteps() { return *Body().GetComponent<FootstepSound>(); }
    PlayerSafeZone& Safety() { return *Body().GetComponent<PlayerSafeZone>(); }
    SceneObject& Find(const char* path) { return *world->FindByPath(path); }
    bool Shown(const char* path) { return world->FindByPath(path)->ActiveInHierarchy(); }
    float FadeAlpha() { return Find("HidingHUD/Fade").GetComponent<CanvasGroup>()->alpha; }

    void Frames(int n);
    /// Stands the body at (x, 0, z) facing +Z with the view level, and lets the physics see it.
    void Stand(float x, float z);
    /// Where a world point shows on screen.
    Vec2 ScreenPoint(Vec3 worldPoint);
    /// A press on one frame and the lift on the next, at the same point.
    void Tap(Vec2 at, int finger = 0);
    void Down(Vec2 at, int finger = 0);
    void Up(Vec2 at, int finger = 0);
    /// A tap high on the middle of a hiding place's front face.
    void TapPlace(LockerInteraction& place);
    /// Stands 1 unit before the wardrobe's doors, taps it and waits for the entering to finish.
    void HideInWardrobe();
    /// The centre of an interface element, laid out now.
    Vec2 Centre(const char* path);
    /// A tap on the exit button.
    void ClickExit();

    std::unique_ptr<Log::Capture> log;
    std::unique_ptr<World> world;
};

}  // namespace lk::test
