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

TEST(SteadyFrame, CaptioningHeardSoundsAllocatesNothing) {
    AudioWorld w;
    Captions& captions = w.world.GetService<Captions>();
    captions.SetEnabled(true);
    const char* keys[] = {"Footsteps", "Door", "Siren", "Heartbeat"};
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 16; ++i) {
        auto clip = SineClip(220, 0.25f, 44100);
        clip->SetCaptionKey(keys[i % 4]);
        AudioSource& s = w.AddSource("Source", {float(i % 5) - 2, 0, 2});
        s.SetClip(clip);
        s.SetSpatialBlend(1);
        s.Play();
        sources.push_back(&s);
    }
    w.Run(0.1f);  // every key heard once, so it is kept
    AllocationCounter allocations;
    // The clips end and are played again, as steps are: captions hold, fade and come back.
    for (int i = 0; i < 120; ++i) {
        if (i % 30 == 0)
            for (AudioSource* s : sources)
                s->Play();
        w.world.Step(AudioWorld::kFrame);
    }
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(captions.Active().size(), 4u);
}

}  // namespace
}  // namespace lk::test
