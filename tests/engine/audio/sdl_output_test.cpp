// The real output path: the mixer's frames through SDL2's audio thread, on SDL's disk driver,
// which writes what the "sound card" played into a raw file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/output.h"
#include "tests/engine/audio/audio_world.h"
#include "tests/engine/audio/signal.h"

namespace lk {
namespace {

std::string PlayedFile() {
    return (std::filesystem::temp_directory_path() / ("lk_sdl_out_" + std::to_string(getpid()) + ".raw"))
        .string();
}

std::vector<float> ReadRawFloats(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}

TEST(SdlAudioDevice, PlaysWhatWasSubmittedInOrder) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("lk_sdl_out_" + std::to_string(getpid()) + ".raw"))
            .string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    // 2400 stereo frames (50 ms) counting up, left positive and right negative: any lost, repeated
    // or reordered frame shows.
    std::vector<float> frames(2 * 2400);
    for (size_t f = 0; f < 2400; ++f) {
        frames[2 * f] = float(f + 1) / 4096.0f;
        frames[2 * f + 1] = -float(f + 1) / 4096.0f;
    }
    {
        std::string error;
        auto device = OpenSdlAudioDevice({48000, 2}, error);
        ASSERT_TRUE(device) << error;
        // An empty queue asks for two callbacks' worth at once, however little time has passed.
        EXPECT_GE(device->FramesToMix(0), 2048);
        device->Submit(frames);
        // The disk driver plays in real time: wait until the file holds our frames, at most 2 s.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (
            std::chrono::steady_clock::now() < deadline &&
            (!std::filesystem::exists(file) || std::filesystem::file_size(file) < 4 * frames.size() + 32768))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::vector<float> played = ReadRawFloats(file);
    std::filesystem::remove(file);
    // Silence may come first (the card can start before the frames arrive), then all of them.
    const auto start =
        std::find_if(played.begin(), played.end(), [](float v) { return v != 0; }) - played.begin();
    ASSERT_GE(played.size(), size_t(start) + frames.size());
    EXPECT_TRUE(std::equal(frames.begin(), frames.end(), played.begin() + start));
    EXPECT_EQ(played[size_t(start) + frames.size()], 0.0f);  // and silence once they ran out
}

TEST(SdlAudioDevice, TheWorldMixesIntoTheSoundCardInRealTime) {
    const std::string file = PlayedFile();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    test::AudioWorld w;
    std::string error;
    auto device = OpenSdlAudioDevice(w.audio.OutputFormat(), error);
    ASSERT_TRUE(device) << error;
    w.audio.SetDevice(std::move(device));
    EXPECT_EQ(w.audio.Capture(), nullptr);
    AudioSource& source = w.AddSource("Beep");
    source.SetClip(test::ConstantClip(0.25f, 0.1f));
    source.Play();
    // Half a second of frames at the pace of the card (the disk driver plays in real time).
    for (int i = 0; i < 30; ++i) {
        w.world.Step(test::AudioWorld::kFrame);
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    w.audio.SetDevice(nullptr);  // closes the card: the file is complete
    const std::vector<float> played = ReadRawFloats(file);
    std::filesystem::remove(file);
    // The 0.1 s clip at gain 1 in both channels: 4800 frames of 0.25, each played once.
    EXPECT_EQ(std::count(played.begin(), played.end(), 0.25f), 2 * 4800);
    EXPECT_EQ(w.audio.PlayingSounds(), 0);
}

TEST(SdlAudioDevice, NoSoundCardGivesAnErrorAndAWindowedWorldMixesIntoACapture) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_EQ(OpenSdlAudioDevice({48000, 2}, error), nullptr);
    EXPECT_FALSE(error.empty());
    Log::Capture log;
    WorldOptions options;
    options.headless = false;
    World world(options);
    Audio& audio = world.GetService<Audio>();
    EXPECT_TRUE(log.Contains("No sound output", LogLevel::Warning));
    ASSERT_NE(audio.Capture(), nullptr);
    world.Step(0.1f);
    EXPECT_EQ(audio.Capture()->FramesWritten(), 4800);  // it still runs at its rate
}

}  // namespace
}  // namespace lk
