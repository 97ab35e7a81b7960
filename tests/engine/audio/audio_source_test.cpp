// Audio sources and the listener in a running headless world, checked on what the mixer rendered.
#include <gtest/gtest.h>

#include "engine/core/dump.h"

#include "tests/engine/audio/audio_world.h"
#include "tests/engine/audio/signal.h"

namespace lk::test {
namespace {

// At 48 kHz a 60 Hz frame mixes 800 frames; a clip of 0.1 s at 48 kHz lasts 4800 of them.
constexpr size_t kTenthOfASecond = 4800;

TEST(AudioSource, OneShotPlaysOnceOverTheClip) {
    AudioWorld w;
    AudioSource& source = w.AddSource("Steps");
    source.SetClip(ConstantClip(0.2f, 1));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(ConstantClip(0.5f, 0.1f), 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    const std::vector<float> out = w.Run(1);
    // The clip's 0.2 throughout, plus the one-shot's 0.5 × 0.5 for its 4800 frames only.
    EXPECT_EQ(CountSounding(out, 0, 0.3f), kTenthOfASecond);
    EXPECT_FLOAT_EQ(out[2 * 100], 0.45f);
    EXPECT_FLOAT_EQ(out[2 * 10000], 0.2f);
    EXPECT_EQ(w.audio.PlayingSounds(), 1);
}

TEST(AudioSource, StopSilencesTheClipAndItsOneShots) {
    AudioWorld w;
    AudioSource& source = w.AddSource("Alarm");
    source.SetClip(ConstantClip(0.1f, 1));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(ConstantClip(0.1f, 2));
    source.PlayOneShot(ConstantClip(0.1f, 2));
    EXPECT_FLOAT_EQ(w.Run(0.5f).back(), 0.3f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(CountSounding(w.Run(0.5f), 0), 0u);
}

TEST(AudioSource, GlobalPauseHoldsEverythingAndResumesWhereItWas) {
    AudioWorld w;
    AudioSource& source = w.AddSource("Music");
    source.SetClip(ConstantClip(0.3f, 0.5f));
    source.Play();
    source.PlayOneShot(ConstantClip(0.1f, 0.5f));
    w.Run(0.25f);
    w.audio.SetPause(true);
    EXPECT_EQ(CountSounding(w.Run(0.5f), 0), 0u);
    EXPECT_NEAR(source.Time(), 0.25f, 1e-4f);
    w.audio.SetPause(false);
    // Both had 0.25 s left: they end together a quarter second after the pause.
    const std::vector<float> rest = w.Run(0.5f);
    EXPECT_EQ(CountSounding(rest, 0, 0.35f), 12000u);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSource, IgnoringTheGlobalPausePlaysOnWhileOthersHold) {
    AudioWorld w;
    AudioSource& game = w.AddSource("Game");
    game.SetClip(ConstantClip(0.1f, 1));
    game.Play();
    AudioSource& menu = w.AddSource("Menu");
    menu.SetIgnoreListenerPause(true);
    menu.SetClip(ConstantClip(0.2f, 1));
    menu.Play();
    menu.PlayOneShot(ConstantClip(0.4f, 0.1f));
    w.audio.SetPause(true);
    // Only the menu's source sounds: its clip's 0.2, plus 0.4 while its one-shot lasts (4800
    // frames); the held game source adds nothing.
    const std::vector<float> paused = w.Run(0.5f);
    EXPECT_EQ(CountSounding(paused, 0, 0.5f), kTenthOfASecond);
    EXPECT_FLOAT_EQ(paused[2 * 10000], 0.2f);
    EXPECT_NEAR(menu.Time(), 0.5f, 1e-4f);
    EXPECT_NEAR(game.Time(), 0, 1e-4f);
    // Released, the game source resumes from its start and both sound: 0.1 + 0.2.
    w.audio.SetPause(false);
    EXPECT_FLOAT_EQ(w.Run(0.1f).back(), 0.3f);
}

TEST(AudioSource, GlobalVolumeScalesAndTimeScaleDoesNotStopSound) {
    AudioWorld w;
    AudioSource& source = w.AddSource("Hum");
    source.SetClip(ConstantClip(0.8f, 1));
    source.SetLoop(true);
    source.Play();
    w.audio.SetVolume(0.5f);
    w.world.GetTime().timeScale = 0;  // the pause menu stops game time, not the mixer
    const std::vector<float> out = w.Run(0.5f);
    EXPECT_EQ(out.size(), 2u * 24000);
    EXPECT_FLOAT_EQ(out.back(), 0.4f);
    w.audio.SetVolume(3);
    EXPECT_FLOAT_EQ(w.audio.Volume(), 1);
}

TEST(AudioSource, ClampsItsSettingsToTheirRanges) {
    AudioWorld w;
    AudioSource& s = w.AddSource("Door");
    struct Case {
        const char* what;
        void (AudioSource::*set)(float);
        float (AudioSource::*get)() const;
        float value, expected;
    };
    const Case cases[] = {
        {"volume high", &AudioSource::SetVolume, &AudioSource::Volume, 2, 1},
        {"volume low", &AudioSource::SetVolume, &AudioSource::Volume, -1, 0},
        {"pitch high", &AudioSource::SetPitch, &AudioSource::Pitch, 5, 3},
        {"pitch low", &AudioSource::SetPitch, &AudioSource::Pitch, -2, 0},
        {"pan", &AudioSource::SetPanStereo, &AudioSource::PanStereo, -4, -1},
        {"blend", &AudioSource::SetSpatialBlend, &AudioSource::SpatialBlend, 1.5f, 1},
        {"min distance", &AudioSource::SetMinDistance, &AudioSource::MinDistance, -3, 0},
    };
    for (const Case& c : cases) {
        (s.*c.set)(c.value);
        EXPECT_FLOAT_EQ((s.*c.get)(), c.expected) << c.what;
    }
    s.SetMinDistance(20);  // the maximum (500) is not below the minimum
    s.SetMaxDistance(5);
    EXPECT_FLOAT_EQ(s.MaxDistance(), 20);
}

TEST(AudioSource, PlaybackTimeAdvancesAndCanBeSet) {
    AudioWorld w;
    AudioSource& source = w.AddSource("Radio");
    source.SetClip(ConstantClip(0.1f, 2));
    source.Play();
    w.Run(0.5f);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-4f);
    source.SetTime(1.5f);
    w.Run(0.25f);
    EXPECT_NEAR(source.Time(), 1.75f, 1e-4f);
    source.Pause();
    w.Run(0.25f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 1.75f, 1e-4f);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioSource, DisablingStopsAndADisabledSourceWarnsInsteadOfPlaying) {
    AudioWorld w;
    AudioSource& source = w.AddSource("Lamp");
    source.SetClip(ConstantClip(0.1f, 1));
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    Log::Capture log;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains("cannot play a disabled audio source on 'Lamp'", LogLevel::Warning));
    source.SetPlayOnAwake(true);  // playing on enable is what play-on-awake means
    source.SetEnabled(true);
    EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioSource, DestroyingTheObjectEndsItsSounds) {
    AudioWorld w;
    AudioSource& source = w.AddSource("Radio");
    source.SetClip(ConstantClip(0.1f, 2));
    source.Play();
    source.PlayOneShot(ConstantClip(0.1f, 2));
    w.world.Destroy(source.Object());
    w.Run(0.1f);
    EXPECT_EQ(w.audio.PlayingSounds(), 0);
}

TEST(AudioSource, ClipAtAPointIsPositionalAndEndsByItself) {
    // The listener sits at the origin facing +Z; 3 units to its left the logarithmic roll-off
    // (minimum distance 1) gives 1 / 3, all of it in the left ear.
    AudioWorld w;
    AudioSource::PlayClipAtPoint(w.world, ConstantClip(0.6f, 0.1f), {-3, 0, 0}, 0.5f);
    const std::vector<float> out = w.Run(0.5f);
    EXPECT_NEAR(out[2 * 300], 0.6f * 0.5f / 3, 1e-6f);
    EXPECT_EQ(CountSounding(out, 1), 0u);
    EXPECT_EQ(CountSounding(out, 0), kTenthOfASecond);
    EXPECT_EQ(w.audio.PlayingSounds(), 0);
}

TEST(AudioListener, TheLastEnabledIsHeardAndWithoutOneNothingIs) {
    AudioWorld w;  // its listener "Ears" sits at the origin
    AudioSource& source = w.AddSource("Drip", {4, 0, 0});
    source.SetClip(ConstantClip(0.5f, 1));
    source.SetLoop(true);
    source.SetSpatialBlend(1);
    source.SetRolloffMode(AudioRolloffMode::Linear);
    source.SetMaxDistance(10);
    source.Play();
    // From the origin: 4 units to the right (the right ear only), linear 1..10 gives (10 - 4) / 9.
    EXPECT_NEAR(w.Run(0.1f).back(), 0.5f * 6 / 9, 1e-5f);
    // A listener enabled later is heard instead: from the door the drip is 8 units straight
    // behind, so centred, at (10 - 8) / 9 in both ears.
    SceneObject& door = w.world.CreateObject("Door");
    door.SetPosition({4, 0, 8});
    door.AddComponent<AudioListener>();
    const std::vector<float> fromDoor = w.Run(0.1f);
    EXPECT_NEAR(fromDoor.back(), 0.5f * 2 / 9, 1e-5f);
    EXPECT_NEAR(fromDoor[fromDoor.size() - 2], 0.5f * 2 / 9, 1e-5f);
    Log::Capture log;
    for (AudioListener* l :
         {w.world.FindByName("Ears")->GetComponent<AudioListener>(), door.GetComponent<AudioListener>()})
        l->SetEnabled(false);
    // Silence once the few milliseconds of fade-out (no click) are over.
    const std::vector<float> deaf = w.Run(0.1f);
    EXPECT_EQ(ChannelEnergy(deaf, 1, 512, deaf.size() / 2), 0.0);
    EXPECT_EQ(log.Count("no AudioListener is enabled"), 1u);
}

TEST(AudioSource, TheDumpShowsWhatItPlaysNow) {
    AudioWorld w;
    AudioSource& source = w.AddSource("Steps");
    source.SetClip(AudioClip::Create("drone", std::vector<float>(48000, 0.1f), 1, 48000));
    source.SetVolume(0.75f);
    source.SetPanStereo(-0.5f);
    source.Play();
    source.PlayOneShot(AudioClip::Create("step", std::vector<float>(4800, 0.1f), 1, 48000), 0.25f);
    // Three frames of 1/60 s (2400 of 48000 frames) into the one-second drone; the
    // tenth-of-a-second step still sounds. Numbers are floats widened to doubles, so the time
    // 0.05 is matched by its first digits.
    w.Run(0.05f);
    std::string json = DumpSceneJson(w.world);
    EXPECT_NE(json.find(R"("clip":"drone","volume":0.75,)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("panStereo":-0.5)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("isPlaying":true,"time":0.0500000)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("oneShots":["step"],"oneShotVolumes":[0.25])"), std::string::npos) << json;
    // Past the step, and once stopped, nothing is listed.
    w.Run(0.1f);
    json = DumpSceneJson(w.world);
    EXPECT_NE(json.find(R"("isPlaying":true,"time":0.15000)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("oneShots":[],"oneShotVolumes":[])"), std::string::npos) << json;
    source.Stop();
    json = DumpSceneJson(w.world);
    EXPECT_NE(json.find(R"("isPlaying":false,"time":0,"oneShots":[])"), std::string::npos) << json;
}

}  // namespace
}  // namespace lk::test
