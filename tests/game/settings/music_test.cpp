// The music manager, the general volume and the volume slider: volumes stored and clamped, the
// track sequence in the game scene only, and the stored volume applied from the first frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"
#include "game/flow/pause_manager.h"
#include "game/settings/audio_manager.h"
#include "game/settings/background_music_manager.h"
#include "game/settings/volume_slider.h"
#include "tests/game/flow/pause_world.h"

namespace lk::test {
namespace {

constexpr float kFrame = 1.0f / 60;

// A world whose scenes are those of tests/content/flow/scenes.yaml, with a music manager that
// survives loads and plays short made-up tracks after short silences.
struct MusicWorld {
    TempFolder folder;
    World world{Options()};
    Ref<BackgroundMusicManager> music;

    WorldOptions Options() {
        WorldOptions o = WithPreferences(folder.File("preferences"));
        o.contentRoot = LK_SOURCE_DIR "/tests/content/flow";
        return o;
    }
    explicit MusicWorld(int tracks = 3, std::vector<float> volumes = {0.5f, 0.8f, 0.6f}) {
        SceneObject& object = world.CreateObject("Music");
        for (int i = 0; i < tracks; ++i) {
            const std::string path = "test/track" + std::to_string(i);
            // 0.5 s of a constant level, different per track so the mix tells them apart.
            world.Assets().Put<AudioClip>(
                path, AudioClip::Create(path, std::vector<float>(24000, 0.1f * float(i + 1)), 1, 48000));
            pathByTrack.push_back(path);
        }
        auto& manager = object.AddComponent<BackgroundMusicManager>();
        manager.backgroundTracks = pathByTrack;
        manager.trackVolumes = std::move(volumes);
        manager.minTime = manager.maxTime = 1;
        music = &manager;
    }
    void Load(const char* scene) {
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(scene, error)) << error;
    }
    void Seconds(float s) {
        for (int i = 0; i < int(std::lround(s / kFrame)); ++i)
            world.Step(kFrame);
    }
    AudioSource& Source() { return *music->audioSource; }
    std::vector<std::string> pathByTrack;
};

TEST(Music, AVolumeIsClampedStoredOnceAndTheSameValueRaisesNothingAndWritesNothing) {
    MusicWorld w;
    w.Load("Scenes/Bazovaya");
    std::vector<float> heard;
    w.music->OnMusicVolumeChanged.Subscribe([&](float v) { heard.push_back(v); });
    PreferenceStore& prefs = w.world.Preferences();
    prefs.Save();

    w.music->SetGlobalMusicVolume(1.7f);  // already 1: clamped, it is no change at all
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(prefs.SaveRequested() || prefs.HasUnsavedChanges());

    w.music->SetGlobalMusicVolume(0.25f);
    w.music->SetGlobalMusicVolume(0.25f);
    w.music->SetGlobalMusicVolume(-3);
    w.music->SetGlobalMusicVolume(7);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0, 1}));
    EXPECT_FLOAT_EQ(prefs.GetFloat("GlobalMusicVolume"), 1);
    w.Seconds(0.3f);
    EXPECT_FLOAT_EQ(PreferenceStore(prefs.Path()).GetFloat("GlobalMusicVolume"), 1);
}

TEST(Music, PlaysOnlyInTheGameSceneNeverTheSameTrackTwiceRunningAndStopsWhenTheGameIsLeft) {
    MusicWorld w;
    w.world.Step(kFrame);  // its start: no game scene yet, no music
    EXPECT_FALSE(w.music->IsMusicRunning());
    w.Load("Scenes/Bazovaya");
    EXPECT_TRUE(w.music->IsMusicRunning());
    // Each round: 1 s of silence, then a track of 0.5 s; the last track must differ each time.
    std::vector<int> played;
    for (int i = 0; i < 30 * 60 && played.size() < 12; ++i) {
        const bool was = w.Source().IsPlaying();
        w.world.Step(kFrame);
        if (!was && w.Source().IsPlaying())
            played.push_back(w.music->lastTrackIndex);
    }
    ASSERT_GE(played.size(), 10u);
    for (size_t i = 1; i < played.size(); ++i)
        EXPECT_NE(played[i], played[i - 1]) << "round " << i;
    EXPECT_TRUE(w.Source().IgnoreListenerPause()) << "the music goes on under the pause menu";

    w.Load("MainMenu");
    EXPECT_FALSE(w.music->IsMusicRunning());
    EXPECT_FALSE(w.Source().IsPlaying());
    // Back in the game, a fresh sequence waits its silence before the first track.
    w.Load("Scenes/Bazovaya");
    w.Seconds(0.5f);
    EXPECT_FALSE(w.Source().IsPlaying());
}

TEST(Music, AChangeMadeInTheSilenceIsUsedByTheNextTrack) {
    MusicWorld w(2, {0.5f, 0.8f});
    w.Load("Scenes/Bazovaya");
    w.Seconds(0.5f);  // in the first silence
    w.music->SetGlobalMusicVolume(0.5f);
    w.Seconds(0.6f);
    ASSERT_TRUE(w.Source().IsPlaying());
    const int index = w.music->lastTrackIndex;
    EXPECT_FLOAT_EQ(w.Source().Volume(), (index == 0 ? 0.5f : 0.8f) * 0.5f);
}

TEST(Music, ASingleTrackIsPlayedAgainAndAShortVolumeListIsReportedNotRead) {
    MusicWorld w(1, {});
    Log::Capture log;
    w.Load("Scenes/Bazovaya");
    int starts = 0;
    for (int i = 0; i < 5 * 60; ++i) {
        const bool was = w.Source().IsPlaying();
        w.world.Step(kFrame);
        starts += (!was && w.Source().IsPlaying()) ? 1 : 0;
    }
    // Rounds of 1 s of silence and 0.5 s of track: three starts in 5 s (at 1, 2.5 and 4 s).
    EXPECT_EQ(starts, 3);
    EXPECT_FLOAT_EQ(w.Source().Volume(), 1);
    EXPECT_EQ(log.Count("trackVolumes has no entry"), 1u);
}

TEST(Music, ASecondManagerRemovesItselfAndTheFirstLivesOn) {
    MusicWorld w;
    Ref<SceneObject> copy = &w.world.CreateObject("Music copy");
    copy->AddComponent<BackgroundMusicManager>();
    w.world.Step(kFrame);
    EXPECT_FALSE(copy) << "the copy's object is gone";
    EXPECT_EQ(BackgroundMusicManager::Instance.Get(), w.music.Get());
}

TEST(Volume, AStoredVolumeAppliesFromTheFirstFrameAndTheSliderStoresItsChanges) {
    TempFolder folder;
    {
        PreferenceStore prefs(folder.File("preferences"));
        prefs.SetFloat("Volume", 0);
        prefs.Save();
    }
    World world(WithPreferences(folder.File("preferences")));
    world.CreateObject("AudioManager").AddComponent<AudioManager>();
    EXPECT_EQ(world.GetService<Audio>().Volume(), 0) << "silent before any slider has run";

    SceneObject& object = world.CreateObject("Volume");
    object.AddComponent<Slider>();
    object.AddComponent<VolumeSlider>();
    world.Step(kFrame);
    Slider& slider = *object.GetComponent<Slider>();
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_FALSE(world.Preferences().SaveRequested()) << "showing the stored value writes nothing";
    slider.SetValue(0.4f);
    EXPECT_FLOAT_EQ(world.GetService<Audio>().Volume(), 0.4f);
    EXPECT_FLOAT_EQ(world.Preferences().GetFloat("Volume"), 0.4f);
    EXPECT_TRUE(world.Preferences().SaveRequested());
}

TEST(Music, ThePauseMenusSliderShowsAChangeMadeElsewhereWithoutWritingItBack) {
    // The manager is created first, as the application-wide one would be.
    PauseWorld w([](PauseWorld& world) {
        world.world.CreateObject("Music").AddComponent<BackgroundMusicManager>().backgroundTracks = {"x"};
    });
    Slider& slider = w.Get<Slider>("PauseMenu/Window/Panel/Music");
    BackgroundMusicManager& music = *BackgroundMusicManager::Instance;
    int changes = 0;
    music.OnMusicVolumeChanged.Subscribe([&](float) { ++changes; });
    music.SetGlobalMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.3f);
    EXPECT_EQ(changes, 1) << "the slider moved silently: no second change came back";
    slider.SetValue(0.6f);  // and the slider's own change goes through the manager
    EXPECT_FLOAT_EQ(music.GetGlobalMusicVolume(), 0.6f);
    EXPECT_EQ(changes, 2);
}

// The game's own tracks: slow pieces of a minute or more that swell and fade, not a steady tone.
TEST(Music, TheGamesTracksAreMinuteLongPiecesThatSwellAndFade) {
    World world;
    std::string error;
    auto templ = world.Assets().Load<Template>("templates/music_manager.yaml", error);
    ASSERT_TRUE(templ) << error;
    SceneObject* object = world.Instantiate(*templ);
    BackgroundMusicManager& music = *object->GetComponent<BackgroundMusicManager>();
    ASSERT_GE(music.backgroundTracks.size(), 3u);
    EXPECT_EQ(music.trackVolumes.size(), music.backgroundTracks.size());
    for (const std::string& path : music.backgroundTracks) {
        SCOPED_TRACE(path);
        auto clip = world.Assets().Load<AudioClip>(path, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_GE(clip->Length(), 60);
        // Loudness in windows of 5 s: it fades in from near silence, holds, and fades out, so
        // the silences around it have no edges; a test tone would be level throughout.
        const std::span<const float> samples = clip->Data();
        const size_t window = size_t(clip->Frequency()) * 5;
        std::vector<float> rms;
        for (size_t at = 0; at + window <= samples.size(); at += window) {
            double sum = 0;
            for (size_t i = at; i < at + window; ++i)
                sum += double(samples[i]) * samples[i];
            rms.push_back(float(std::sqrt(sum / double(window))));
        }
        const float loudest = *std::max_element(rms.begin(), rms.end());
        EXPECT_GT(loudest, 0.05f);
        EXPECT_LT(rms.front(), loudest / 2);
        EXPECT_LT(rms.back(), loudest / 2);
    }
}

// The game scene as the runner loads it (Practice, so nothing else stirs), with the silences
// shortened to 2 s: a track starts and is heard in the headless capture, at its track volume.
TEST(Music, TheGameSceneIsHeardPlayingItsMusic) {
    TempFolder folder;
    {
        PreferenceStore prefs(folder.File("preferences"));
        prefs.SetInt("GameMode", 0);
        prefs.SetInt("TutorialCompleted", 1);
        prefs.Save();
    }
    World world(WithPreferences(folder.File("preferences")));
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("Scenes/Bazovaya", error)) << error;
    world.Destroy(*world.FindByName("IntroCanvas"));  // no typing sound over the music
    world.Destroy(*world.FindByName("Ambience"));     // nor the house's own sounds under it
    BackgroundMusicManager& music = *BackgroundMusicManager::Instance;
    world.Step(kFrame);
    ASSERT_TRUE(music.IsMusicRunning()) << "started for the game scene";
    // The running sequence drew its first silence already; a fresh one takes the short times.
    music.StopMusic();
    music.minTime = music.maxTime = 2;
    music.StartMusic();
    AudioCapture& capture = *world.GetService<Audio>().Capture();
    const auto loudness = [&](float seconds) {
        constexpr float kStep = 1.0f / 20;
        capture.Clear();
        for (int i = 0; i < int(seconds / kStep); ++i)
            world.Step(kStep);
        std::vector<float> heard;
        capture.Read(heard);
        double sum = 0;
        for (float x : heard)
            sum += double(x) * x;
        return std::sqrt(sum / double(std::max<size_t>(heard.size(), 1)));
    };
    const double silence = loudness(1.5f);
    EXPECT_FALSE(music.audioSource->IsPlaying());
    loudness(1);
    ASSERT_TRUE(music.audioSource->IsPlaying());
    // The tracks hold an RMS near 0.25 once faded in, times their volume of about 0.55; their
    // first seconds fade in from near silence, so the floor is a fraction of that.
    const double playing = loudness(6);
    EXPECT_GT(playing, 0.01);
    EXPECT_GT(playing, 4 * silence);
    EXPECT_FLOAT_EQ(music.audioSource->Volume(),
                    music.trackVolumes[size_t(music.lastTrackIndex)] * music.globalMusicVolume);
}

}  // namespace
}  // namespace lk::test
