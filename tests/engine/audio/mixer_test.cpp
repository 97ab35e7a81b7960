#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/signal.h"

namespace lk {
namespace {

constexpr int kRate = 48000;

// A mixer at 48 kHz with a listener at the origin; renders whole seconds like the frame loop does.
class MixerTest : public ::testing::Test {
protected:
    Mixer mixer{kRate};
    std::vector<float> out;

    // Renders `seconds` in chunks of a 60 Hz frame, as the Audio service would.
    void Render(float seconds) {
        const size_t frames = size_t(seconds * kRate);
        out.assign(frames * 2, 0.0f);
        for (size_t done = 0; done < frames;) {
            const size_t n = std::min<size_t>(800, frames - done);
            mixer.Render(std::span<float>(out.data() + 2 * done, 2 * n));
            done += n;
        }
    }
    size_t Frames() const { return out.size() / 2; }
};

TEST_F(MixerTest, OneShotPlaysOnceAtItsVolumeScale) {
    // A tenth of a second at 0.5, scaled by 0.5: 4800 frames at 0.25, then silence.
    const Mixer::SourceId source = mixer.AddSource();
    ASSERT_TRUE(mixer.PlayOneShot(source, test::ConstantClip(0.5f, 0.1f), 0.5f));
    EXPECT_TRUE(mixer.IsPlaying(source));
    Render(1);
    EXPECT_EQ(test::CountSounding(out, 0), 4800u);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 4799 + 1], 0.25f);
    EXPECT_FALSE(mixer.IsPlaying(source));
    EXPECT_EQ(mixer.PlayingSounds(), 0);
}

TEST_F(MixerTest, PanHalfRightPutsFourTimesTheEnergyRight) {
    // Balance law at pan 0.5: left gain 0.5, right gain 1, so right energy / left energy = 1 / 0.25.
    const Mixer::SourceId source = mixer.AddSource();
    mixer.Settings(source)->panStereo = 0.5f;
    mixer.Settings(source)->loop = true;
    mixer.Play(source, test::SineClip(440, 0.5f));
    Render(1);
    const double left = test::ChannelEnergy(out, 0, 0, Frames());
    const double right = test::ChannelEnergy(out, 1, 0, Frames());
    EXPECT_GT(right, left);
    EXPECT_NEAR(right / left, 4.0, 1e-3);
}

TEST_F(MixerTest, StopEndsTheClipAndEveryOneShot) {
    const Mixer::SourceId source = mixer.AddSource();
    const Mixer::SourceId other = mixer.AddSource();
    mixer.Settings(source)->loop = true;
    mixer.Play(source, test::ConstantClip(0.1f, 1));
    mixer.PlayOneShot(source, test::ConstantClip(0.1f, 1), 1);
    mixer.PlayOneShot(source, test::ConstantClip(0.1f, 1), 1);
    mixer.PlayOneShot(other, test::ConstantClip(0.1f, 1), 1);  // another source's one-shot goes on
    Render(0.1f);
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    mixer.Stop(source);
    EXPECT_FALSE(mixer.IsPlaying(source));
    EXPECT_TRUE(mixer.IsPlaying(other));
    Render(0.1f);
    EXPECT_FLOAT_EQ(out[2 * 10], 0.1f);
}

TEST_F(MixerTest, LoopingClipRepeatsWithItsPeriod) {
    // A 0.1 s clip looped for a second: sound throughout and every frame equal to the frame a
    // period (4800 frames) later.
    const Mixer::SourceId source = mixer.AddSource();
    mixer.Settings(source)->loop = true;
    mixer.Play(source, test::SineClip(100, 0.1f));
    Render(1);
    for (size_t f = 0; f + 4800 < Frames(); f += 97)
        ASSERT_FLOAT_EQ(out[2 * f], out[2 * (f + 4800)]) << f;
    EXPECT_GT(test::ChannelRms(out, 0, 43200, 48000), 0.3);  // a 0.5 sine: RMS 0.354 in the last period
    EXPECT_TRUE(mixer.IsPlaying(source));
    EXPECT_NEAR(mixer.Time(source), 0.0, 1e-9);  // ten whole loops: back at the start
}

TEST_F(MixerTest, ResamplesAndPitchesByTheClipRate) {
    struct Case {
        int clipRate;
        float pitch;
        size_t frames;  // output frames the 0.1 s clip lasts: 4800 × clip rate / clip rate / pitch
    };
    for (const Case& c :
         {Case{48000, 1, 4800}, Case{24000, 1, 4800}, Case{48000, 2, 2400}, Case{22050, 0.5f, 9600}}) {
        Mixer m(kRate);
        const Mixer::SourceId source = m.AddSource();
        m.Settings(source)->pitch = c.pitch;
        m.Play(source, test::ConstantClip(0.5f, 0.1f, c.clipRate));
        std::vector<float> buffer(2 * kRate);
        m.Render(buffer);
        EXPECT_NEAR(double(test::CountSounding(buffer, 0)), double(c.frames), 1.0)
            << c.clipRate << " " << c.pitch;
    }
}

TEST_F(MixerTest, GlobalPauseHoldsEverySoundAndResumesWhereItWas) {
    // The clip's samples count up, so each output frame names the clip frame it played.
    std::vector<float> ramp(48000);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i) / 48000.0f;
    const Mixer::SourceId source = mixer.AddSource();
    mixer.Play(source, AudioClip::Create("ramp", ramp, 1, kRate));
    mixer.PlayOneShot(source, test::ConstantClip(0.25f, 1), 1);
    Render(0.25f);  // 12000 frames in
    mixer.Listener().paused = true;
    Render(0.5f);
    EXPECT_EQ(test::CountSounding(out, 0), 0u);
    EXPECT_TRUE(mixer.IsPlaying(source));
    mixer.Listener().paused = false;
    Render(0.25f);
    EXPECT_FLOAT_EQ(out[0], 12000.0f / 48000.0f + 0.25f);  // the ramp from frame 12000, the one-shot on
    EXPECT_NEAR(mixer.Time(source), 0.5, 1e-9);
}

TEST_F(MixerTest, GlobalVolumeScalesTheMixAfterAShortRamp) {
    const Mixer::SourceId source = mixer.AddSource();
    mixer.Settings(source)->loop = true;
    mixer.Play(source, test::ConstantClip(0.8f, 1));
    Render(0.1f);
    EXPECT_FLOAT_EQ(out[2 * 100], 0.8f);
    mixer.Listener().volume = 0.5f;
    Render(0.1f);
    // The change glides over the first Mixer::kRampFrames frames so it does not click.
    EXPECT_GT(out[2 * 10], 0.4f);
    EXPECT_LT(out[2 * 10], 0.8f);
    EXPECT_FLOAT_EQ(out[2 * Mixer::kRampFrames], 0.4f);
    EXPECT_FLOAT_EQ(out.back(), 0.4f);
}

TEST_F(MixerTest, NoListenerHearsNothingButTimeGoesOn) {
    const Mixer::SourceId source = mixer.AddSource();
    mixer.Play(source, test::ConstantClip(0.5f, 1));
    mixer.Listener().present = false;
    Render(0.5f);
    EXPECT_EQ(test::CountSounding(out, 0, 0.0f), 0u);
    EXPECT_NEAR(mixer.Time(source), 0.5, 1e-9);
}

TEST_F(MixerTest, PausedSourceHoldsMutedSourceRuns) {
    const Mixer::SourceId paused = mixer.AddSource();
    const Mixer::SourceId muted = mixer.AddSource();
    mixer.Play(paused, test::ConstantClip(0.5f, 1));
    mixer.Play(muted, test::ConstantClip(0.5f, 1));
    mixer.Settings(muted)->mute = true;
    mixer.Pause(paused);
    Render(0.5f);
    EXPECT_EQ(test::CountSounding(out, 0), 0u);
    EXPECT_FALSE(mixer.IsPlaying(paused));
    EXPECT_NEAR(mixer.Time(paused), 0.0, 1e-9);
    EXPECT_NEAR(mixer.Time(muted), 0.5, 1e-9);
    mixer.UnPause(paused);
    EXPECT_TRUE(mixer.IsPlaying(paused));
}

TEST_F(MixerTest, StaleSourceIdsReadAsEmpty) {
    const Mixer::SourceId first = mixer.AddSource();
    mixer.RemoveSource(first);
    const Mixer::SourceId second = mixer.AddSource();  // reuses the slot with a new generation
    EXPECT_NE(first, second);
    EXPECT_EQ(mixer.Settings(first), nullptr);
    EXPECT_FALSE(mixer.PlayOneShot(first, test::ConstantClip(1, 1), 1));
    EXPECT_NE(mixer.Settings(second), nullptr);
}

TEST_F(MixerTest, SourceRemovedWhenSilentGoesAwayAfterItsSound) {
    const Mixer::SourceId source = mixer.AddSource();
    mixer.Play(source, test::ConstantClip(0.5f, 0.1f));
    mixer.RemoveWhenSilent(source);
    Render(0.05f);
    EXPECT_NE(mixer.Settings(source), nullptr);
    Render(0.1f);
    EXPECT_EQ(mixer.Settings(source), nullptr);
}

}  // namespace
}  // namespace lk
