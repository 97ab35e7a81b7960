// The cost of mixing one second of audio (48 kHz stereo) with 32 sounds playing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "engine/audio.h"
#include "engine/audio/mixer.h"

namespace lk {
namespace {

constexpr int kSounds = 32;

// Half mono, half stereo, all at 44.1 kHz, so every voice takes the resampling path.
std::shared_ptr<AudioClip> MakeClip(int i) {
    const int channels = i % 2 ? 2 : 1;
    std::vector<float> data(size_t(44100 * channels));
    for (size_t s = 0; s < data.size(); ++s)
        data[s] =
            0.1f *
            float(std::sin(2 * std::numbers::pi * (110 + 20 * i) * double(s / size_t(channels)) / 44100));
    return AudioClip::Create("tone", std::move(data), channels, 44100);
}

// The mixer alone: 32 looping sources, half positional, rendered in 60 Hz frames.
void BM_MixerOneSecond(benchmark::State& state) {
    Mixer mixer(48000);
    for (int i = 0; i < kSounds; ++i) {
        const Mixer::SourceId id = mixer.AddSource();
        SourceSettings& s = *mixer.Settings(id);
        s.loop = true;
        s.pitch = 1 + 0.01f * float(i);
        s.spatialBlend = i % 2 ? 1.0f : 0.0f;
        s.position = {float(i) - 16, 0, 5};
        mixer.Play(id, MakeClip(i));
    }
    std::vector<float> frame(2 * 800);
    for (auto _ : state) {
        for (int f = 0; f < 60; ++f)
            mixer.Render(frame);
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetLabel("per second of audio, 32 sounds");
}
BENCHMARK(BM_MixerOneSecond)->Unit(benchmark::kMillisecond);

// The same through the engine: 32 audio sources on scene objects, 60 frames of a headless world
// (position sync, listener, mixing and the capture buffer).
void BM_WorldOneSecond(benchmark::State& state) {
    World world;
    world.CreateObject("Ears").AddComponent<AudioListener>();
    for (int i = 0; i < kSounds; ++i) {
        SceneObject& object = world.CreateObject("Source");
        object.SetPosition({float(i) - 16, 0, 5});
        AudioSource& s = object.AddComponent<AudioSource>();
        s.SetClip(MakeClip(i));
        s.SetLoop(true);
        s.SetSpatialBlend(i % 2 ? 1.0f : 0.0f);
        s.Play();
    }
    for (auto _ : state)
        for (int f = 0; f < 60; ++f)
            world.Step(1.0f / 60);
    state.SetLabel("per second of audio, 32 sources");
}
BENCHMARK(BM_WorldOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lk
