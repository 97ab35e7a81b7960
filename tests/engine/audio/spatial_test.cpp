#include "engine/audio/spatial.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

TEST(DistanceAttenuation, FollowsTheRolloffCurves) {
    struct Case {
        AudioRolloffMode mode;
        float distance, expected;
    };
    // Minimum 2, maximum 10. Linear falls from 1 at 2 to 0 at 10: (10 - d) / 8.
    // Logarithmic is min / d, held at its value at the maximum (2 / 10) beyond it.
    const Case cases[] = {
        {AudioRolloffMode::Linear, 0, 1},          {AudioRolloffMode::Linear, 2, 1},
        {AudioRolloffMode::Linear, 4, 0.75f},      {AudioRolloffMode::Linear, 6, 0.5f},
        {AudioRolloffMode::Linear, 10, 0},         {AudioRolloffMode::Linear, 30, 0},
        {AudioRolloffMode::Logarithmic, 1, 1},     {AudioRolloffMode::Logarithmic, 4, 0.5f},
        {AudioRolloffMode::Logarithmic, 8, 0.25f}, {AudioRolloffMode::Logarithmic, 40, 0.2f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DistanceAttenuation(c.mode, c.distance, 2, 10), c.expected)
            << int(c.mode) << " at " << c.distance;
}

TEST(SourceGain, PansFlatSoundsAndPlacesPositionalOnes) {
    ListenerState listener;  // at the origin, right along +X
    struct Case {
        const char* what;
        SourceSettings source;
        StereoGain expected;
    };
    SourceSettings centre;
    SourceSettings halfRight;
    halfRight.panStereo = 0.5f;  // balance law: left 1 - 0.5, right stays 1
    SourceSettings quiet;
    quiet.volume = 0.25f;
    SourceSettings onTheLeft;  // 4 units to the left, inside the minimum distance of 5
    onTheLeft.spatialBlend = 1;
    onTheLeft.minDistance = 5;
    onTheLeft.position = {-4, 0, 0};
    SourceSettings halfBlend = onTheLeft;  // halfway between flat (1, 1) and positional (1, 0)
    halfBlend.spatialBlend = 0.5f;
    SourceSettings farAhead;  // straight ahead at 8 with linear roll-off 4..12: (12 - 8) / 8
    farAhead.spatialBlend = 1;
    farAhead.minDistance = 4;
    farAhead.maxDistance = 12;
    farAhead.rolloffMode = AudioRolloffMode::Linear;
    farAhead.position = {0, 0, 8};
    const Case cases[] = {
        {"centre", centre, {1, 1}},  {"pan 0.5", halfRight, {0.5f, 1}},    {"volume", quiet, {0.25f, 0.25f}},
        {"left", onTheLeft, {1, 0}}, {"half blend", halfBlend, {1, 0.5f}}, {"ahead", farAhead, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        const StereoGain g = SourceGain(c.source, listener);
        EXPECT_FLOAT_EQ(g.left, c.expected.left) << c.what;
        EXPECT_FLOAT_EQ(g.right, c.expected.right) << c.what;
    }
}

TEST(SourceGain, TurnsWithTheListener) {
    // A listener facing -Z has its right along -X, so a source at +X is on its left.
    ListenerState listener;
    listener.right = {-1, 0, 0};
    SourceSettings source;
    source.spatialBlend = 1;
    source.position = {0.5f, 0, 0};
    const StereoGain g = SourceGain(source, listener);
    EXPECT_FLOAT_EQ(g.left, 1);
    EXPECT_FLOAT_EQ(g.right, 0);
}

}  // namespace
}  // namespace lk
