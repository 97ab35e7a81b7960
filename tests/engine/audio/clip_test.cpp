/*
 * Checks audio clips in memory, on disk and as captured output, without a world or mixer. Clip
 * tests address interleaved samples by frame offset and wrap past the end. File tests save a
 * generated tone, load it back and compare sample by sample, then check the error text of failed
 * loads and saves. The capture test overfills a small buffer to see which frames survive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/clip.h"
#include "engine/audio/clip_file.h"
#include "engine/audio/output.h"
#include "tests/engine/audio/signal.h"

namespace lk {
namespace {

TEST(AudioClip, ReadsAndWritesFromAnyOffsetWrappingAtTheEnd) {
    // Stereo, four frames: frame i holds (i, -i).
    auto clip = AudioClip::Create("ring", {0, 0, 1, -1, 2, -2, 3, -3}, 2, 100);
    EXPECT_EQ(clip->Samples(), 4);
    EXPECT_FLOAT_EQ(clip->Length(), 0.04f);
    std::vector<float> out(6);
    // The buffer's size sets how much is read: 6 samples over 2 channels are 3 frames.
    ASSERT_TRUE(clip->GetData(out, 3));  // frames 3, 0, 1
    EXPECT_EQ(out, (std::vector<float>{3, -3, 0, 0, 1, -1}));
    ASSERT_TRUE(clip->SetData(std::vector<float>{7, 7, 8, 8}, 3));  // frames 3 and 0
    ASSERT_TRUE(clip->GetData(out, 0));
    // The write put 7, 7 in frame 3 and wrapped 8, 8 into frame 0; this read stops at frame 2, so
    // the 7s don't show.
    EXPECT_EQ(out, (std::vector<float>{8, 8, 1, -1, 2, -2}));
    // Only the length wraps, not the offset: with 4 frames, 4 is already out of range.
    EXPECT_FALSE(clip->GetData(out, 4));
    EXPECT_FALSE(clip->SetData(out, -1));
}

TEST(AudioClipFile, RoundTripsThroughEachFormat) {
    // 16-bit files keep a sample to within one step of 1/32768; Ogg Vorbis is lossy, but a plain
    // 440 Hz tone comes back with nearly all of its shape (error power under 1% of the signal's).
    struct Case {
        const char* extension;
        double maxError;
        double maxErrorPower;
    };
    const auto tone = test::SineClip(440, 0.5f, 44100);
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    // Ogg's sample limit of 1 is loose, so the error power ratio is its real check.
    for (const Case& c :
         {Case{"wav", 1.0 / 32768, 1e-8}, Case{"flac", 1.0 / 32768, 1e-8}, Case{"ogg", 1, 0.01}}) {
        const std::string path = (dir / (std::string("lk_clip_roundtrip.") + c.extension)).string();
        std::string error;
        ASSERT_TRUE(SaveAudioClip(*tone, path, error)) << error;
        const auto back = LoadAudioClipFile(path, "back", error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->Frequency(), 44100) << c.extension;
        EXPECT_EQ(back->Channels(), 1) << c.extension;
        // Must stop the test on a mismatch, since the loop below indexes both clips by the tone's
        // length.
        ASSERT_EQ(back->Samples(), tone->Samples()) << c.extension;
        double worst = 0, errorPower = 0, power = 0;
        for (int i = 0; i < tone->Samples(); ++i) {
            const double d = back->Data()[size_t(i)] - tone->Data()[size_t(i)];
            worst = std::max(worst, std::abs(d));
            errorPower += d * d;
            power += double(tone->Data()[size_t(i)]) * tone->Data()[size_t(i)];
        }
        EXPECT_LE(worst, c.maxError) << c.extension;
        EXPECT_LE(errorPower / power, c.maxErrorPower) << c.extension;
        std::filesystem::remove(path);
    }
}

TEST(AudioClipFile, NamesTheFileThatWouldNotLoad) {
    std::string error;
    EXPECT_EQ(LoadAudioClipFile("/nonexistent/step.wav", "step", error), nullptr);
    // Searching backwards from position 0 matches only at the start, so the message must begin
    // with the path.
    EXPECT_EQ(error.rfind("/nonexistent/step.wav: ", 0), 0u) << error;
    EXPECT_FALSE(SaveAudioClip(*test::ConstantClip(0, 0.1f), "/tmp/lk_clip.mp3", error));
    EXPECT_NE(error.find("write .wav, .flac or .ogg"), std::string::npos) << error;
}

TEST(AudioCapture, KeepsTheLatestFramesInOrder) {
    // Room for 4 stereo frames (capacity 4 frames at 1 Hz); 6 frames go in, the last 4 stay.
    AudioCapture capture({1, 2}, 4);
    capture.Append(std::vector<float>{1, 1, 2, 2, 3, 3});
    capture.Append(std::vector<float>{4, 4, 5, 5, 6, 6});
    std::vector<float> out;
    capture.Read(out);
    EXPECT_EQ(out, (std::vector<float>{3, 3, 4, 4, 5, 5, 6, 6}));
    // The count includes the two frames that were pushed out.
    EXPECT_EQ(capture.FramesWritten(), 6);
    capture.Clear();
    capture.Append(std::vector<float>{9, 9});
    capture.Read(out);
    EXPECT_EQ(out, (std::vector<float>{9, 9}));
}

}  // namespace
}  // namespace lk
