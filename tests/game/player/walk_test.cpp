// Walking, falling and being put back: speeds by deflection, look and zone, the landing sound's
// threshold and the teleport below the level.
#include <cmath>

#include "player_world.h"

namespace lk::test {
namespace {

constexpr float kFallPerFrame = 9.81f * kFrame;  // gravity is a constant speed, not an acceleration

class Walk : public PlayerWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(loaded);
        Settle();
    }
    PlayerMovement& m() { return Movement(); }
    Vec3 Horizontal(Vec3 v) { return {v.x, 0, v.z}; }
};

TEST_F(Walk, SpeedFollowsTheDeflectionNotTheDiagonalAndTheViewSetsTheWay) {
    // In one second the body covers its speed: speed_Move plus the deflection's share of the way
    // to speed_Run; half in a squat zone, 1.4 times sprinting.
    struct Case {
        const char* name;
        Vec2 stick;
        float yaw;
        Vec3 start;
        bool sprint;
        Vec3 direction;
        float factor;
    };
    const float full = m().speed_Run, half = m().speed_Move + 0.5f * (m().speed_Run - m().speed_Move);
    const Case cases[] = {
        // Starts clear of the zones, except the squat's, inside LowZone.
        {"forward", {0, 1}, 0, {2, 0.05f, -3}, false, {0, 0, 1}, full},
        {"diagonal", {0.6f, 0.8f}, 0, {2, 0.05f, -3}, false, {0.6f, 0, 0.8f}, full},
        {"half deflection", {0, 0.5f}, 0, {2, 0.05f, -3}, false, {0, 0, 1}, half},
        {"looking right", {0, 1}, 90, {-3, 0.05f, 3}, false, {1, 0, 0}, full},
        {"squatting", {0, 1}, 0, {6, 0.05f, -6}, false, {0, 0, 1}, full * 0.5f},
        {"sprinting", {0, 1}, 0, {2, 0.05f, -3}, true, {0, 0, 1}, full * 1.4f},
    };
    for (const Case& c : cases) {
        Teleport(c.start);
        m().SetCameraRotation(Vec2(0, c.yaw));
        Frames(64);  // settle: into the zone, down to the squat height
        if (c.sprint)
            Down(1, kRunPoint);
        Stick(c.stick);
        Frames(1);  // the stick takes effect in this frame's step
        const Vec3 from = Body().Position();
        Frames(64);
        EXPECT_EQ(m().isRunning, c.sprint) << c.name;
        const Vec3 moved = Horizontal(Body().Position() - from);
        EXPECT_NEAR(glm::length(moved), c.factor, 0.02f) << c.name;
        EXPECT_NEAR(glm::dot(glm::normalize(moved), c.direction), 1, 1e-3f) << c.name;
        Stick({0, 0});
        if (c.sprint)
            Up(1, kRunPoint);
        Frames(int(std::ceil(3 / kFrame)));  // out of any cooldown
    }
}

TEST_F(Walk, ALandingSoundsOnlyAfterMoreThanOneUnitOfFall) {
    // The fall is measured from the height at which the body was first seen off the ground: after
    // that frame's own fall of 9.81 / 64. Starting that much higher than `drop` above the resting
    // height makes the measured fall `drop`; the body rests a skin width above the floor, to
    // within a millimetre, so 1 ± 0.01 lies clearly on each side of the threshold.
    const float rest = Body().Position().y;
    for (const float drop : {0.99f, 1.01f}) {
        Teleport({0, rest + drop + kFallPerFrame, 0});
        Frames(1);
        ASSERT_TRUE(m().isFalling);
        EXPECT_NEAR(m().initialFallHeight - rest, drop, 1e-4f);
        int frames = 0;
        while (m().isFalling && frames++ < 64)
            Frames(1);
        EXPECT_NEAR(Body().Position().y, rest, 1e-3f);
        EXPECT_EQ(m().fallAudioSource->IsPlaying(), drop > 1) << drop;
        Frames(64);  // the sound ends
    }
}

TEST_F(Walk, BelowMinusFourTheBodyIsPutOnTheTeleportPointInTheSameFrame) {
    // Beyond the floor the body falls 9.81 / 64 a frame from y = 0.05; the first frame that
    // would leave it below -4 is frame ceil((0.05 + 4) / (9.81 / 64)) (not exact: 26.4 → 27).
    Teleport({15, 0.05f, 0});
    const int crossing = int(std::ceil((0.05f + 4) / kFallPerFrame));
    for (int frame = 1; frame < crossing; ++frame) {
        Frames(1);
        ASSERT_GE(Body().Position().y, -4) << frame;
        ASSERT_GT(Body().Position().x, 14) << frame;
    }
    Frames(1);
    EXPECT_EQ(Body().Position(), m().teleportPoint->Position());
}

TEST_F(Walk, WithoutATeleportPointEveryFrameBelowTheLevelWarns) {
    m().teleportPoint.Reset();
    Log::Capture log;
    Teleport({15, -3.99f, 0});
    Frames(10);  // the first frame already falls below -4
    EXPECT_EQ(log.Count("Телепортационная точка не установлена в инспекторе!"), 10u);
    EXPECT_LT(Body().Position().y, -4);
}

}  // namespace
}  // namespace lk::test
