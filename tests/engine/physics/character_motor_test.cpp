// The character motor on a course of lanes along +Z: a wall, steps, ramps, a ledge, a corner.
// The capsule moves as the player's body does each frame: the walking move, then a fall of
// 9.81 units per second with no speed kept between frames.

#include "engine/physics/character_motor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sim_fixture.h"

namespace lk::physics::testing {
namespace {

constexpr float kRadius = 0.4f;
constexpr float kHalfLength = 0.6f;                 // height 2: 0.6 + 0.4 each way from the centre
constexpr float kStanding = kHalfLength + kRadius;  // centre height above the ground it stands on
constexpr float kSkin = 0.02f;
const float kDegree = std::numbers::pi_v<float> / 180;

struct Frame {
    Vec3 center;
    bool grounded;
    uint8_t touched;
};

class CharacterMotorTest : public SimFixture {
protected:
    void SetUp() override {
        Floor();
        BodyDesc body;
        body.shape = Pill(kRadius, 2);
        body.motion = Motion::Character;
        self_ = sim.AddBody(body);
        settings_.capsule = {kRadius, kHalfLength};
        settings_.skinWidth = kSkin;
    }

    // A ramp surface of two triangles in lane x, from the floor at z0 rising by `degrees` over `length`.
    void Ramp(float x, float z0, float degrees, float length) {
        auto mesh = std::make_shared<TriangleMesh>();
        const float h = length * std::tan(degrees * kDegree);
        mesh->vertices = {{x - 1, 0, z0}, {x - 1, h, z0 + length}, {x + 1, h, z0 + length}, {x + 1, 0, z0}};
        mesh->indices = {0, 1, 2, 0, 2, 3};  // facing up: cross((0,h,L), (2,h,L)).y = 2L
        ShapeDesc shape;
        shape.type = ShapeType::Mesh;
        shape.mesh = mesh;
        Add(shape, Vec3(0));
    }

    Frame Step(Vec3& center, Vec3 velocity, float dt) {
        bool grounded = last_.grounded;
        uint8_t touched = 0;
        for (Vec3 move : {velocity * dt, Vec3(0, -kGravity * dt, 0)}) {
            const CharacterMove m = MoveCharacter(sim, self_, settings_, center, move, grounded);
            center = m.center;
            grounded = m.grounded;
            touched |= m.touched;
            sim.Teleport(self_, center, Quat(1, 0, 0, 0));
        }
        last_ = Frame{center, grounded, touched};
        return last_;
    }

    // Walks at `velocity` for `seconds` at `hz` frames per second; returns every frame.
    std::vector<Frame> Walk(Vec3& center, Vec3 velocity, float seconds, float hz = 30) {
        std::vector<Frame> frames;
        for (int i = 0; i < int(seconds * hz); ++i)
            frames.push_back(Step(center, velocity, 1 / hz));
        return frames;
    }

    Vec3 OnFloor(float x, float z) const { return {x, kStanding + kSkin, z}; }

    BodyId self_;
    CharacterSettings settings_;
    Frame last_{Vec3(0), true, 0};
};

TEST_F(CharacterMotorTest, FastWalksDoNotTunnelThroughThinWalls) {
    Add(Box({20, 3, 0.1f}), {0, 1.5f, 3});  // the near face at z 2.95
    struct Case {
        float speed, hz, degrees;  // degrees away from straight at the wall
    };
    for (const Case c : {Case{10, 30, 0}, Case{10, 60, 0}, Case{25, 30, 0}, Case{10, 30, 30}}) {
        Vec3 center = OnFloor(0, 0);
        const float a = c.degrees * kDegree;
        const Vec3 velocity = Vec3(std::sin(a), 0, std::cos(a)) * c.speed;
        for (const Frame& f : Walk(center, velocity, 1.5f, c.hz)) {
            ASSERT_LT(f.center.z, 2.95f - kRadius + 1e-3f) << c.speed << " at " << c.hz << " Hz";
        }
        // Pressed against it, a skin away; at an angle it slides along.
        EXPECT_GT(center.z, 2.95f - kRadius - 2 * kSkin);
        if (c.degrees > 0) {
            EXPECT_GT(center.x, 3) << "slid along the wall";
        } else {
            EXPECT_NEAR(center.x, 0, 1e-3f);
        }
        EXPECT_TRUE(last_.touched & kTouchedSides);
    }
}

TEST_F(CharacterMotorTest, StandingStillNeitherSinksNorJitters) {
    Vec3 center{0, kStanding - 0.1f, 0};  // placed 10 cm into the floor
    Step(center, Vec3(0), 1 / 30.0f);
    EXPECT_GE(center.y, kStanding);  // pushed out first
    const Vec3 settled = center;
    for (const Frame& f : Walk(center, Vec3(0), 3)) {
        EXPECT_TRUE(f.grounded);
        EXPECT_NEAR(glm::length(f.center - settled), 0, 1e-5f);
    }
    EXPECT_LT(center.y, kStanding + kSkin + 1e-3f);
}

TEST_F(CharacterMotorTest, ClimbsStepsUpToTheStepOffset) {
    struct Case {
        float height;
        bool climbs;
    };
    float lane = 0;
    for (const Case c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.6f, false}, Case{1.0f, false}}) {
        lane += 4;
        Add(Box({2, c.height, 6}), {lane, c.height / 2, 5});  // from z 2 on
        Vec3 center = OnFloor(lane, 0);
        Walk(center, {0, 0, 3}, 2);
        if (c.climbs) {
            EXPECT_GT(center.z, 3) << c.height;
            EXPECT_NEAR(center.y, c.height + kStanding + kSkin, 0.01f) << c.height;
            EXPECT_TRUE(last_.grounded);
        } else {
            EXPECT_LT(center.z, 2 - kRadius + 1e-3f) << c.height;
            EXPECT_NEAR(center.y, kStanding + kSkin, 0.01f) << c.height;
        }
    }
}

TEST_F(CharacterMotorTest, WalksUpAndDownWalkableSlopesButNotSteepOnes) {
    Ramp(4, 2, 30, 6);
    Ramp(8, 2, 60, 3);
    // 30°: from z 2 the ground rises by tan 30° per unit; the capsule rests on it at its normal.
    Vec3 center = OnFloor(4, 0);
    Walk(center, {0, 0, 3}, 1.5f);  // to z ≈ 4.5
    ASSERT_GT(center.z, 4);
    const float ground = (center.z - 2) * std::tan(30 * kDegree);
    // The bottom sphere touches a slope of angle a at height r/cos(a) above where the axis meets it.
    EXPECT_NEAR(center.y, ground + kHalfLength + kRadius / std::cos(30 * kDegree), 0.05f);
    for (const Frame& f : Walk(center, {0, 0, -3}, 1))
        EXPECT_TRUE(f.grounded) << "bounced going down";
    // 60°: beyond the limit, so no higher than the step offset takes it.
    center = OnFloor(8, 0);
    Walk(center, {0, 0, 3}, 2);
    EXPECT_LT(center.y, kStanding + settings_.stepOffset);
    EXPECT_LT(center.z, 2.6f);
}

TEST_F(CharacterMotorTest, FallsOffALedgeAtTheBodysFallSpeed) {
    Add(Box({2, 1, 4}), {0, 0.5f, 0});  // a platform 1 high, its edge at z 2
    Vec3 center{0, 1 + kStanding + kSkin, 0};
    int airborne = 0;
    for (const Frame& f : Walk(center, {0, 0, 3}, 2))
        airborne += f.grounded ? 0 : 1;
    EXPECT_NEAR(center.y, kStanding + kSkin, 0.01f);
    EXPECT_TRUE(last_.grounded);
    // It rolls over the rim until the edge meets the cap 0.2·r below its centre (0.08 above the
    // edge), so its feet leave from 1 + 0.08 − 0.4 = 0.68: at 9.81/30 a frame, two or three frames.
    EXPECT_GE(airborne, 2);
    EXPECT_LE(airborne, 3);
}

TEST_F(CharacterMotorTest, ReportsWhereItTouched) {
    Add(Box({2, 0.2f, 2}), {0, 2.5f, 0});  // a ceiling from y 2.4
    Vec3 center = OnFloor(0, 0);
    CharacterMove up = MoveCharacter(sim, self_, settings_, center, {0, 1, 0}, true);
    EXPECT_TRUE(up.touched & kTouchedAbove);
    EXPECT_NEAR(up.center.y + kStanding, 2.4f - kSkin, 1e-3f);
    CharacterMove down = MoveCharacter(sim, self_, settings_, up.center, {0, -3, 0}, false);
    EXPECT_EQ(down.touched, kTouchedBelow);
    EXPECT_TRUE(down.grounded);
}

TEST_F(CharacterMotorTest, RestsStillInACorner) {
    Add(Box({0.2f, 3, 6}), {1, 1.5f, 0});  // a wall on the right, face at x 0.9
    Add(Box({6, 3, 0.2f}), {0, 1.5f, 1});  // one ahead, face at z 0.9
    Vec3 center = OnFloor(0, 0);
    Walk(center, {2, 0, 2}, 1);
    const Vec3 cornered = center;
    for (const Frame& f : Walk(center, {2, 0, 2}, 1))
        EXPECT_LT(glm::length(f.center - cornered), 1e-3f);
    EXPECT_NEAR(center.x, 0.9f - kRadius, 2 * kSkin);
    EXPECT_NEAR(center.z, 0.9f - kRadius, 2 * kSkin);
}

TEST_F(CharacterMotorTest, IgnoresTriggersDynamicBodiesAndItself) {
    Add(Box({4, 3, 1}), {0, 1.5f, 2}, {Motion::Static, true});
    Dynamic(Box({4, 3, 1}), {0, 1.5f, 4});
    Vec3 center = OnFloor(0, 0);
    Walk(center, {0, 0, 3}, 2);
    EXPECT_GT(center.z, 5.5f);
}

TEST_F(CharacterMotorTest, AMovingBodyWalkingIntoItNeitherPushesNorPinsIt) {
    // A wall just behind the body (its face at z -0.5, 0.1 behind the capsule), and a kinematic
    // capsule like the enemy's walking straight through where the body stands, at 3 a second.
    Add(Box({4, 3, 0.2f}), {0, 1.5f, -0.6f});
    const BodyId walker = Add(Pill(0.3f, 2.05f), {0, 1.025f, 2}, {Motion::Kinematic});
    Vec3 center = OnFloor(0, 0);
    Step(center, Vec3(0), 1 / 30.0f);
    const Vec3 standing = center;
    for (int frame = 0; frame < 30; ++frame) {
        sim.Teleport(walker, {0, 1.025f, 2 - 0.1f * float(frame + 1)}, Quat(1, 0, 0, 0));
        Step(center, Vec3(0), 1 / 30.0f);
        ASSERT_LT(glm::length(center - standing), 1e-3f) << frame;  // never shoved, never through the wall
    }
    // Left standing inside the walker (z -1 .. the body's 0), it walks out sideways freely:
    // 2 a second for 1 s.
    sim.Teleport(walker, {0, 1.025f, 0.2f}, Quat(1, 0, 0, 0));
    Walk(center, {2, 0, 0}, 1);
    EXPECT_NEAR(center.x, 2, 0.1f);
    EXPECT_NEAR(center.z, standing.z, 1e-3f);
}

TEST_F(CharacterMotorTest, AFloorRisingUnderItLiftsIt) {
    // A kinematic platform (a lift's floor) whose top starts at 0.5 and rises 1 cm a frame.
    const BodyId platform = Add(Box({2, 0.2f, 2}), {0, 0.4f, 0}, {Motion::Kinematic});
    Vec3 center = OnFloor(0, 0) + Vec3(0, 0.5f, 0);
    Step(center, Vec3(0), 1 / 30.0f);
    for (int frame = 1; frame <= 30; ++frame) {
        sim.Teleport(platform, {0, 0.4f + 0.01f * float(frame), 0}, Quat(1, 0, 0, 0));
        Step(center, Vec3(0), 1 / 30.0f);
    }
    // Its top ends at 0.8: the body stands on it, a skin or so above.
    EXPECT_NEAR(center.y, 0.8f + kStanding, 2 * kSkin);
}

}  // namespace
}  // namespace lk::physics::testing
