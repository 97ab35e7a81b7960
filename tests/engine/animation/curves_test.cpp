// Sampling keys, and the events and root motion one stretch of playback passes.
#include <gtest/gtest.h>

#include "engine/animation/curves.h"
#include "tests/engine/animation/builders.h"

namespace lk::test {
namespace {

float Yaw(Quat q) {
    return EulerFromQuat(q).y;
}

TEST(Curves, KeysInterpolateLinearlyAndHoldAtTheEnds) {
    const std::vector<Vec3Key> keys = {{1, Vec3(0)}, {3, Vec3(4, 0, -2)}};
    EXPECT_EQ(anim::Sample(keys, 0), Vec3(0));            // before the first key: held
    EXPECT_EQ(anim::Sample(keys, 2), Vec3(2, 0, -1));     // halfway between the keys
    EXPECT_EQ(anim::Sample(keys, 3.5f), Vec3(4, 0, -2));  // after the last: held

    // Slerp keeps the turn at a constant rate: a quarter of the way from 0 to 80 degrees is 20.
    const std::vector<QuatKey> turn = {{0, QuatFromEuler({0, 0, 0})}, {1, QuatFromEuler({0, 80, 0})}};
    EXPECT_NEAR(Yaw(anim::Sample(turn, 0.25f)), 20.0f, 1e-3f);

    // The active flag steps: a key holds until the next one begins.
    const std::vector<BoolKey> flag = {{0, true}, {0.5f, false}};
    EXPECT_TRUE(anim::Sample(flag, 0.49f));
    EXPECT_FALSE(anim::Sample(flag, 0.5f));
}

TEST(Curves, ClipTimeWrapsOnALoopAndHoldsOtherwise) {
    const auto clip = MoveClip("", Vec3(0), Vec3(1), 2);
    // Normalised 1.25 is a quarter into the second play: 0.5 s of a 2 s clip when looping; a
    // clip that does not loop has ended and holds its last moment.
    EXPECT_FLOAT_EQ(anim::ClipSeconds(MakeState("A", clip, true), 1.25), 0.5f);
    EXPECT_FLOAT_EQ(anim::ClipSeconds(MakeState("A", clip, false), 1.25), 2.0f);
    EXPECT_FLOAT_EQ(anim::CycleSeconds(MakeState("Empty")), 1.0f);
}

TEST(Curves, EventsFireOncePerPassOfTheirTime) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1;
    clip->events = {{0, "Start", {}}, {0.5f, "Middle", {}}, {1, "End", {}}};
    struct Case {
        bool loop;
        double from, to;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        // From 0.9 to 2.1 a loop passes 1.0 (the end of one play, then the start of the next),
        // 1.5 and 2.0, in time order.
        {true, 0.9, 2.1, {"End", "Start", "Middle", "End", "Start"}},
        // The start of the range counts, its end does not.
        {true, 0.0, 0.5, {"Start"}},
        // A clip that does not loop passes each time once, its end included, and then no more.
        {false, 0.4, 3.0, {"Middle", "End"}},
        {false, 1.1, 3.0, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> fired;
        anim::ForEachEventPassed(MakeState("A", clip, c.loop), c.from, c.to,
                                 [&](const ClipEvent& e) { fired.push_back(e.method); });
        EXPECT_EQ(fired, c.expected) << c.loop << " " << c.from << ".." << c.to;
    }
}

TEST(Curves, RootMotionComposesAcrossLoops) {
    // Each play moves 1 m forward and turns 90 degrees right, in the frame the play began in.
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1;
    clip->rootPosition = {{0, Vec3(0)}, {1, Vec3(0, 0, 1)}};
    clip->rootRotation = {{0, QuatFromEuler({0, 0, 0})}, {1, QuatFromEuler({0, 90, 0})}};
    const AnimatorState looping = MakeState("Walk", clip, true);

    // Two plays: 1 m along +Z, then turned right, 1 m along +X; facing backwards at the end.
    const anim::RootDelta two = anim::RootMotionBetween(looping, 0, 2);
    EXPECT_NEAR(two.position.x, 1, 1e-5f);
    EXPECT_NEAR(two.position.z, 1, 1e-5f);
    EXPECT_NEAR(Yaw(two.rotation), 180, 1e-3f);

    // The second half of a play, seen from the root as it is halfway (turned 45 degrees): the
    // keys run straight along the heading the play began with, so the last 0.5 m runs 45
    // degrees to the root's left, and the root turns the other 45 degrees.
    const anim::RootDelta half = anim::RootMotionBetween(MakeState("Walk", clip, false), 0.5, 1.0);
    const float h = 0.5f * std::sqrt(0.5f);
    EXPECT_NEAR(half.position.x, -h, 1e-5f);
    EXPECT_NEAR(half.position.z, h, 1e-5f);
    EXPECT_NEAR(Yaw(half.rotation), 45, 1e-3f);

    // After the end of a clip that does not loop, nothing moves.
    const anim::RootDelta after = anim::RootMotionBetween(MakeState("Walk", clip, false), 1.0, 1.5);
    EXPECT_EQ(after.position, Vec3(0));
}

}  // namespace
}  // namespace lk::test
