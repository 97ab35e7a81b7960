// A steady frame of the mixer allocates nothing.
#include <gtest/gtest.h>

#include "tests/engine/audio/audio_world.h"
#include "tests/engine/audio/signal.h"
#include "tests/support/allocation_counter.h"

namespace lk::test {
namespace {

TEST(SteadyFrame, MixingPlayingSourcesAllocatesNothing) {
    AudioWorld w;
    auto clip = SineClip(220, 0.5f, 44100);  // resampled to 48 kHz: the interpolating path
    auto shot = SineClip(330, 2, 44100);     // lasts past the measured second
    for (int i = 0; i < 16; ++i) {
        AudioSource& s = w.AddSource("Source", {float(i), 0, 3});
        s.SetClip(clip);
        s.SetLoop(true);
        s.SetSpatialBlend(i % 2 ? 1.0f : 0.0f);
        s.Play();
        s.PlayOneShot(shot);
    }
    w.Run(0.1f);  // the first frames may size what they reuse
    AllocationCounter allocations;
    for (int i = 0; i < 60; ++i)
        w.world.Step(AudioWorld::kFrame);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(w.audio.PlayingSounds(), 32);
}

}  // namespace
}  // namespace lk::test
