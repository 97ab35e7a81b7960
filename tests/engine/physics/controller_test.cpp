// The character controller through its object: squatting, switching off, teleports, scale,
// what it meets and what meets it.

#include <gtest/gtest.h>

#include "world_fixture.h"

namespace lk::test {
namespace {

constexpr float kSkin = 0.02f;

class Controller : public PhysicsWorld {
protected:
    // The player's body: pivot at the feet, a capsule 2 high and 0.8 wide around (0, 1, 0).
    CharacterController& Player(Vec3 feet) {
        SceneObject& body = Object("Player", feet);
        CharacterController& c = body.AddComponent<CharacterController>();
        c.height = 2;
        c.radius = 0.4f;
        c.center = {0, 1, 0};
        c.skinWidth = kSkin;
        return c;
    }
    // The body's walking step: the move, then a fall of 9.81 units per second.
    CollisionFlags Walk(CharacterController& c, Vec3 velocity, int frames) {
        CollisionFlags flags = CollisionFlags::None;
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrame);
            const CollisionFlags walked = c.Move(velocity * kFrame);
            flags = walked | c.Move({0, -9.81f * kFrame, 0});
        }
        return flags;
    }
};

TEST_F(Controller, WalksIntoAWallAndStaysOnTheGround) {
    Floor();
    Box("Wall", {0, 1.5f, 3}, {10, 3, 0.2f});  // face at z 2.9
    CharacterController& c = Player({0, 0, 0});
    const CollisionFlags flags = Walk(c, {0, 0, 4}, 60);
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
    EXPECT_TRUE(c.IsGrounded());
    EXPECT_NEAR(c.Object().Position().z, 2.9f - 0.4f, 2 * kSkin);
    EXPECT_NEAR(c.Object().Position().y, kSkin, 1e-3f);  // a skin above the floor
}

TEST_F(Controller, SquatsUnderABarAndStandsUpAgain) {
    Floor();
    Box("Bar", {0, 1.1f, 3}, {10, 0.2f, 0.4f});  // 1.0 to 1.2 above the floor, z 2.8 to 3.2
    CharacterController& c = Player({0, 0, 0});
    Walk(c, {0, 0, 2}, 60);
    EXPECT_LT(c.Object().Position().z, 2.8f - 0.4f + 1e-3f) << "a standing body meets the bar";
    // Squatting to 0.2: a capsule is never shorter than its width, so it is a ball 0.8 across
    // around the centre 1 above the pivot; it sinks until the ball rests on the floor.
    c.height = 0.2f;
    Walk(c, Vec3(0), 30);
    EXPECT_NEAR(c.Object().Position().y, -0.6f + kSkin, 1e-3f);
    EXPECT_TRUE(c.IsGrounded());
    Walk(c, {0, 0, 2}, 60);
    EXPECT_GT(c.Object().Position().z, 4) << "passed under the bar";
    // Standing up in the open: the taller capsule is pushed out of the floor.
    c.height = 2;
    Walk(c, Vec3(0), 10);
    EXPECT_NEAR(c.Object().Position().y, kSkin, 0.02f);
    EXPECT_TRUE(c.IsGrounded());
}

TEST_F(Controller, SwitchedOffItNeitherMovesNorBlocksAndCanBeTeleported) {
    Floor();
    BoxCollider& zone = Box("Zone", {0, 1, 0}, {3, 2, 3}, true);
    Listener& zoneHears = Listen(zone);
    CharacterController& c = Player({0, 0, 0});
    Listener& playerHears = c.Object().AddComponent<Listener>();
    Walk(c, Vec3(0), 5);
    ASSERT_TRUE(zoneHears.Heard("ENTER Player"));
    ASSERT_TRUE(playerHears.Heard("ENTER Zone"));
    RaycastHit hit;
    ASSERT_TRUE(
        physics().Raycast({{0, 1, -5}, {0, 0, 1}}, 10, hit, kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.object, &c.Object());  // rays meet the body
    c.SetEnabled(false);
    EXPECT_EQ(zoneHears.heard.back(), "EXIT Player");
    EXPECT_EQ(c.Move({0, 0, 5}), CollisionFlags::None);
    EXPECT_LT(glm::length(c.Object().Position() - Vec3(0, kSkin, 0)), 1e-4f);
    EXPECT_FALSE(
        physics().Raycast({{0, 1, -5}, {0, 0, 1}}, 10, hit, kAllLayers, QueryTriggerInteraction::Ignore));
    c.Object().SetPosition({10, 0, 0});
    c.SetEnabled(true);
    Walk(c, Vec3(0), 5);
    EXPECT_NEAR(c.Object().Position().x, 10, 1e-4f);
    EXPECT_EQ(zoneHears.Count("ENTER Player"), 1u);
    c.Object().SetPosition({0, 0, 0});  // a teleport back in, while switched on
    Walk(c, Vec3(0), 2);
    EXPECT_EQ(zoneHears.Count("ENTER Player"), 2u);
}

TEST_F(Controller, TakesItsObjectsScale) {
    Floor();
    Box("Bar", {0, 1.3f, 3}, {10, 0.2f, 0.4f});  // from 1.2 up
    CharacterController& c = Player({0, 0, 0});
    c.Object().SetLocalScale(Vec3(0.5f));  // in a barrel: 1 high, centre 0.5 up
    Walk(c, {0, 0, 2}, 120);
    EXPECT_GT(c.Object().Position().z, 4);
    EXPECT_NEAR(c.Object().Position().y, kSkin, 1e-3f);
}

TEST_F(Controller, KinematicBodiesBlockItDynamicOnesDoNot) {
    Floor();
    BoxCollider& crate = Box("Crate", {0, 0.5f, 2}, Vec3(1));
    Body(crate);
    BoxCollider& door = Box("Door", {0, 1, 5}, {4, 2, 0.2f});
    Body(door, true);
    CharacterController& c = Player({0, 0, 0});
    Frames(20);
    const Vec3 crateAt = crate.Object().Position();
    Walk(c, {0, 0, 3}, 90);
    EXPECT_NEAR(c.Object().Position().z, 4.9f - 0.4f, 2 * kSkin);
    EXPECT_LT(glm::length(crate.Object().Position() - crateAt), 1e-3f) << "it pushes nothing";
}

}  // namespace
}  // namespace lk::test
