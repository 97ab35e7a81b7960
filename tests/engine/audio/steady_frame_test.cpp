// A steady frame of the mixer allocates nothing: this binary counts every operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/engine/audio/audio_world.h"
#include "tests/engine/audio/signal.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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
    const long before = allocations.load();
    for (int i = 0; i < 60; ++i)
        w.world.Step(AudioWorld::kFrame);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(w.audio.PlayingSounds(), 32);
}

}  // namespace
}  // namespace lk::test
