/*
 * Runs one sequence that alternates silence with a randomly drawn track, started and stopped by
 * the name of the loaded scene. Awake settles which copy survives and makes sure of an audio
 * source, and Start relies on both. The volume heard is the track's own volume times
 * globalMusicVolume. The sequence leaves its current track in lastTrackIndex, from which the
 * volume setter knows which factor to apply and the next draw knows what to avoid.
 */
#include "game/settings/background_music_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lk {

namespace {

constexpr std::string_view kGlobalMusicVolume = "GlobalMusicVolume";
constexpr std::string_view kGameScene = "Bazovaya";

// Equal within a millionth of the larger magnitude, with a tiny floor so that 0 equals 0.
bool Approximately(float a, float b) {
    return std::abs(b - a) <
           std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

}  // namespace

LK_REGISTER_BEHAVIOUR(BackgroundMusicManager)

void BackgroundMusicManager::Reflect(FieldVisitor& v) {
    v.Editor("backgroundTracks", backgroundTracks);
    v.Editor("trackVolumes", trackVolumes);
    v.Editor("minTime", minTime);
    v.Editor("maxTime", maxTime);
    v.Editor("audioSource", audioSource);
    v.State("globalMusicVolume", globalMusicVolume);
    v.State("lastTrackIndex", lastTrackIndex);
}

void BackgroundMusicManager::Awake() {
    if (Instance && Instance != this) {
        GetWorld().Destroy(Object());
        return;
    }
    Instance = this;
    GetWorld().DontDestroyOnLoad(Object());
    globalMusicVolume = std::clamp(GetWorld().Preferences().GetFloat(kGlobalMusicVolume, 1), 0.0f, 1.0f);
    // A source assigned in the editor wins, then one on this object; a new one is added only when
    // both are missing.
    if (!audioSource)
        audioSource = GetComponent<AudioSource>();
    if (!audioSource) {
        audioSource = &Object().AddComponent<AudioSource>();
        audioSource->SetPlayOnAwake(false);
    }
}

void BackgroundMusicManager::Start() {
    // Keeps a duplicate that Awake rejected from starting music or subscribing, should its Start
    // still run.
    if (Instance != this)
        return;
    // The current scene is checked directly, because the handler for scene loads is subscribed
    // only after this.
    if (GetWorld().ActiveScene().name == kGameScene)
        StartMusic();
    GetWorld().SceneLoaded().Subscribe(this, &BackgroundMusicManager::OnSceneLoaded);
    globalMusicVolume = std::clamp(GetWorld().Preferences().GetFloat(kGlobalMusicVolume, 1), 0.0f, 1.0f);
}

void BackgroundMusicManager::OnDestroy() {
    GetWorld().SceneLoaded().Unsubscribe(this, &BackgroundMusicManager::OnSceneLoaded);
    if (Instance == this)
        Instance = nullptr;
}

void BackgroundMusicManager::OnSceneLoaded(const SceneInfo& scene) {
    if (scene.name == kGameScene)
        StartMusic();
    else
        StopMusic();
}

void BackgroundMusicManager::SetGlobalMusicVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (Approximately(volume, globalMusicVolume))
        return;
    globalMusicVolume = volume;
    PreferenceStore& prefs = GetWorld().Preferences();
    prefs.SetFloat(kGlobalMusicVolume, volume);
    prefs.RequestSave();  // sliders call this at every step of a drag
    // lastTrackIndex is -1 before the first draw and trackVolumes may be shorter than the track
    // list, so both ends are tested before indexing. With a track volume of 0.5 and a new setting
    // of 0.4 the source goes to 0.2.
    if (audioSource && audioSource->IsPlaying() && lastTrackIndex >= 0 &&
        lastTrackIndex < int(trackVolumes.size()))
        audioSource->SetVolume(trackVolumes[size_t(lastTrackIndex)] * globalMusicVolume);
    OnMusicVolumeChanged.Raise(globalMusicVolume);
}

void BackgroundMusicManager::StartMusic() {
    // A second call while the sequence runs changes nothing, so two sequences never play over each
    // other. An empty track list must stop here, since there would be nothing to draw.
    if (IsRunning(musicRoutine) || !audioSource || backgroundTracks.empty())
        return;
    // The music goes on under the pause menu.
    audioSource->SetIgnoreListenerPause(true);
    audioSource->SetVolume(TrackVolume(0) * globalMusicVolume);
    musicRoutine = StartSequence(PlayRandomTrack());
}

void BackgroundMusicManager::StopMusic() {
    // The sequence goes first, or it would carry on drawing tracks after the source had stopped.
    StopSequence(musicRoutine);
    musicRoutine = {};
    if (audioSource)
        audioSource->Stop();
}

float BackgroundMusicManager::Silence() const {
    // Ordering the bounds lets a swapped minTime and maxTime still give a valid range.
    return GetWorld().GetRandom().Range(std::min(minTime, maxTime), std::max(minTime, maxTime));
}

// Draws among the tracks other than the last one, so the draw always ends; a single track is
// simply played again.
int BackgroundMusicManager::DrawTrackIndex() const {
    const int count = int(backgroundTracks.size());
    if (count == 1)
        return 0;
    const bool lastValid = lastTrackIndex >= 0 && lastTrackIndex < count;
    // With 4 tracks and track 1 played last, this draws 0, 1 or 2; 0 stays, while 1 and 2 move up
    // to 2 and 3, so the last track is stepped over without a redraw.
    int index = GetWorld().GetRandom().Range(0, lastValid ? count - 1 : count);
    if (lastValid && index >= lastTrackIndex)
        ++index;
    return index;
}

float BackgroundMusicManager::TrackVolume(int index) {
    if (index >= 0 && index < int(trackVolumes.size()))
        return trackVolumes[size_t(index)];
    if (!warnedShortVolumes_)
        Log::Warning(
            Format("BackgroundMusicManager: trackVolumes has no entry {0} ({1} tracks, {2} volumes); "
                   "playing at full volume",
                   index, backgroundTracks.size(), trackVolumes.size()));
    warnedShortVolumes_ = true;
    return 1;
}

Sequence BackgroundMusicManager::PlayRandomTrack() {
    co_await WaitSeconds(Silence());
    for (;;) {
        const int index = DrawTrackIndex();
        // Recorded before loading, so a track that fails to load also counts as the last one and
        // the next draw takes another if there is one.
        lastTrackIndex = index;
        std::string error;
        auto clip = GetWorld().Assets().Load<AudioClip>(backgroundTracks[size_t(index)], error);
        float length = 0;
        if (clip && audioSource) {
            audioSource->SetClip(clip);
            audioSource->SetVolume(TrackVolume(index) * globalMusicVolume);
            audioSource->Play();
            length = clip->Length();
        } else if (!clip) {
            Log::Error(error);
        }
        // The wait covers the clip as well as the silence: a 90-second clip and 50 seconds of
        // silence put the next draw 140 seconds later. After a failed load length is 0 and only
        // the silence is waited.
        co_await WaitSeconds(length + Silence());
    }
}

}  // namespace lk
