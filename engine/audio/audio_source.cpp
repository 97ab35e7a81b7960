/*
 * Connects a scene object's sound settings to a source inside the mixer. Awake registers the
 * component and obtains the mixer id that playback calls pass on, and OnDestroy gives both up.
 * Most setters only store a value in range; the audio service collects it through FillSettings
 * before it mixes. Play, Stop, Pause and captions go to the mixer directly, while PlayClipAtPoint
 * uses a mixer source with no component behind it.
 */
#include <algorithm>

#include "engine/audio.h"
#include "engine/audio/mixer.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(AudioSource)

void AudioSource::Reflect(FieldVisitor& v) {
    v.Editor("clip", clip_);
    v.Editor("volume", settings_.volume);
    v.Editor("pitch", settings_.pitch);
    v.Editor("panStereo", settings_.panStereo);
    v.Editor("loop", settings_.loop);
    v.Editor("mute", settings_.mute);
    v.Editor("playOnAwake", playOnAwake_);
    v.Editor("spatialBlend", settings_.spatialBlend);
    v.Editor("minDistance", settings_.minDistance);
    v.Editor("maxDistance", settings_.maxDistance);
    v.Editor("rolloffMode", Choice(settings_.rolloffMode, kRolloffNames));
    v.Editor("ignoreListenerPause", settings_.ignoreListenerPause);
    v.Editor("caption", caption_);
    ReflectPlayback(v);
}

// What it plays at this moment, so a dump shows what a player hears: never loaded.
void AudioSource::ReflectPlayback(FieldVisitor& v) const {
    // Without the audio service the defaults below are still written, so the dump keeps the same
    // fields.
    const Audio* audio = GetWorld().FindService<Audio>();
    bool isPlaying = false;
    float time = 0;
    std::vector<std::string> oneShots;
    std::vector<float> oneShotVolumes;  // each one-shot's volumeScale
    if (audio) {
        const Mixer& mixer = *audio->mixer_;
        isPlaying = mixer.IsPlaying(mixerSource_);
        time = float(mixer.Time(mixerSource_));
        mixer.ForEachOneShot(mixerSource_, [&](const AudioClip& clip, float scale) {
            oneShots.push_back(clip.Name());
            oneShotVolumes.push_back(scale);
        });
    }
    v.State("isPlaying", isPlaying);
    v.State("time", time);
    v.State("oneShots", oneShots);
    v.State("oneShotVolumes", oneShotVolumes);
}

Mixer& AudioSource::GetMixer() const {
    return GetWorld().GetService<Audio>().GetMixer();
}

// The mixer id must exist before the caption can be passed on. Joining sources_ lets the service
// refresh this source's settings before each mix.
void AudioSource::Awake() {
    Clamp();  // content may hold values out of range
    Audio& audio = GetWorld().GetService<Audio>();
    mixerSource_ = audio.GetMixer().AddSource();
    audio.GetMixer().SetCaption(mixerSource_, caption_);
    audio.sources_.push_back(this);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_)
        Play();
}

// Disabling ends the playback rather than pausing it; enabling again starts the clip anew only
// with playOnAwake_ set.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // FindService: the world may be going down, and nothing is left to stop without the service.
    Audio* audio = GetWorld().FindService<Audio>();
    if (!audio)
        return;
    // The service holds raw pointers, so the entry must leave sources_ before this object is gone.
    audio->GetMixer().RemoveSource(mixerSource_);
    std::erase(audio->sources_, this);
}

// Passes each loaded value through its own setter. Minimum distance comes before maximum, and the
// two are kept in order: a loaded minimum of 10 with a maximum of 5 ends as 10 and 10.
void AudioSource::Clamp() {
    SetVolume(settings_.volume);
    SetPitch(settings_.pitch);
    SetPanStereo(settings_.panStereo);
    SetSpatialBlend(settings_.spatialBlend);
    SetMinDistance(settings_.minDistance);
    SetMaxDistance(settings_.maxDistance);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // The name has to be read before the move below empties the pointer. The mixer is not told
    // here, so a new clip is first used by the next Play.
    clip_.path = clip ? clip->Name() : std::string();
    clip_.data = std::move(clip);
}

void AudioSource::SetCaption(std::string key) {
    caption_ = std::move(key);
    // Before Awake the id is still 0 and the key is just stored; Awake then hands it to the mixer.
    if (mixerSource_ != 0)
        GetMixer().SetCaption(mixerSource_, caption_);
}

void AudioSource::SetVolume(float volume) {
    settings_.volume = std::clamp(volume, 0.0f, 1.0f);
}
void AudioSource::SetPitch(float pitch) {
    settings_.pitch = std::clamp(pitch, 0.0f, 3.0f);
}
void AudioSource::SetPanStereo(float pan) {
    settings_.panStereo = std::clamp(pan, -1.0f, 1.0f);
}
void AudioSource::SetSpatialBlend(float blend) {
    settings_.spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}
void AudioSource::SetMinDistance(float distance) {
    settings_.minDistance = std::max(distance, 0.0f);
    // Raising the minimum pushes the maximum up with it, so the range never turns inside out.
    settings_.maxDistance = std::max(settings_.maxDistance, settings_.minDistance);
}
void AudioSource::SetMaxDistance(float distance) {
    // A maximum below the minimum is lifted to it, whereas SetMinDistance moves the other bound.
    settings_.maxDistance = std::max(distance, settings_.minDistance);
}

// Called by the service for each registered source before a mix, writing straight into the mixer's
// own settings.
void AudioSource::FillSettings(SourceSettings& out) const {
    out = settings_;
    // Reading the position walks the parents; flat sounds do not need it.
    if (settings_.spatialBlend > 0)
        out.position = Object().Position();
}

// A refused call is dropped with a warning, not kept until the source is enabled; `what` names the
// refused method in the log.
bool AudioSource::CheckCanPlay(const char* what) const {
    if (IsActiveAndEnabled())
        return true;
    Log::Warning(std::string("AudioSource.") + what + ": cannot play a disabled audio source on '" +
                 Object().Path() + "'");
    return false;
}

void AudioSource::Play() {
    if (!clip_ || !CheckCanPlay("Play"))
        return;
    GetMixer().Play(mixerSource_, clip_.data);
}

// OnDisable also comes through here, possibly when the service is already gone, so a missing
// service means there is nothing to do.
void AudioSource::Stop() {
    if (Audio* audio = GetWorld().FindService<Audio>())
        audio->GetMixer().Stop(mixerSource_);
}

void AudioSource::Pause() {
    GetMixer().Pause(mixerSource_);
}
void AudioSource::UnPause() {
    GetMixer().UnPause(mixerSource_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !CheckCanPlay("PlayOneShot"))
        return;
    // Only negative scales are corrected; a scale above 1 reaches the mixer as given. The mixer
    // returns false when it cannot take another sound.
    if (!GetMixer().PlayOneShot(mixerSource_, clip, std::max(volumeScale, 0.0f)))
        Log::Warning("AudioSource.PlayOneShot: too many sounds at once; '" + clip->Name() +
                     "' is not played");
}

bool AudioSource::IsPlaying() const {
    return GetMixer().IsPlaying(mixerSource_);
}
float AudioSource::Time() const {
    return float(GetMixer().Time(mixerSource_));
}
void AudioSource::SetTime(float seconds) {
    GetMixer().SetTime(mixerSource_, seconds);
}

// Plays a positioned sound that needs no scene object. Its source is not in sources_, so no later
// sync touches it: volume and position stay as set here.
void AudioSource::PlayClipAtPoint(World& world, const std::shared_ptr<AudioClip>& clip, Vec3 position,
                                  float volume) {
    if (!clip)
        return;
    Mixer& mixer = world.GetService<Audio>().GetMixer();
    const Mixer::SourceId id = mixer.AddSource();
    SourceSettings& settings = *mixer.Settings(id);
    settings.volume = std::clamp(volume, 0.0f, 1.0f);
    // Fully positional, as the point would otherwise have no bearing on the sound.
    settings.spatialBlend = 1;
    settings.position = position;
    mixer.Play(id, clip);
    // No component will call RemoveSource for this id, so the mixer is left to drop it once the
    // clip has ended.
    mixer.RemoveWhenSilent(id);
}

}  // namespace lk
