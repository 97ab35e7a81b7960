#include <algorithm>

#include "engine/audio.h"
#include "engine/audio/mixer.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(AudioSource)

void AudioSource::Reflect(FieldVisitor& v) {
    v.Editor("clip", clip_);
    v.Editor("volume", volume_);
    v.Editor("pitch", pitch_);
    v.Editor("panStereo", panStereo_);
    v.Editor("loop", loop_);
    v.Editor("mute", mute_);
    v.Editor("playOnAwake", playOnAwake_);
    v.Editor("spatialBlend", spatialBlend_);
    v.Editor("minDistance", minDistance_);
    v.Editor("maxDistance", maxDistance_);
    v.Editor("rolloffMode", rolloffMode_);  // 0 logarithmic, 1 linear
}

Mixer& AudioSource::GetMixer() const {
    return GetWorld().GetService<Audio>().GetMixer();
}

void AudioSource::Awake() {
    Clamp();  // content may hold values out of range
    Audio& audio = GetWorld().GetService<Audio>();
    mixerSource_ = audio.GetMixer().AddSource();
    audio.sources_.push_back(this);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // FindService: the world may be going down, and nothing is left to stop without the service.
    Audio* audio = GetWorld().FindService<Audio>();
    if (!audio)
        return;
    audio->GetMixer().RemoveSource(mixerSource_);
    std::erase(audio->sources_, this);
}

void AudioSource::Clamp() {
    SetVolume(volume_);
    SetPitch(pitch_);
    SetPanStereo(panStereo_);
    SetSpatialBlend(spatialBlend_);
    SetMinDistance(minDistance_);
    SetMaxDistance(maxDistance_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    clip_.path = clip ? clip->Name() : std::string();
    clip_.data = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}
void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.0f, 3.0f);
}
void AudioSource::SetPanStereo(float pan) {
    panStereo_ = std::clamp(pan, -1.0f, 1.0f);
}
void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
}
void AudioSource::SetMinDistance(float distance) {
    minDistance_ = std::max(distance, 0.0f);
    maxDistance_ = std::max(maxDistance_, minDistance_);
}
void AudioSource::SetMaxDistance(float distance) {
    maxDistance_ = std::max(distance, minDistance_);
}

void AudioSource::FillSettings(SourceSettings& out) const {
    out.volume = volume_;
    out.pitch = pitch_;
    out.panStereo = panStereo_;
    out.loop = loop_;
    out.mute = mute_;
    out.spatialBlend = spatialBlend_;
    out.minDistance = minDistance_;
    out.maxDistance = maxDistance_;
    out.rolloffMode = rolloffMode_;
    // Reading the position walks the parents; flat sounds do not need it.
    if (spatialBlend_ > 0)
        out.position = Object().Position();
}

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

void AudioSource::PlayClipAtPoint(World& world, const std::shared_ptr<AudioClip>& clip, Vec3 position,
                                  float volume) {
    if (!clip)
        return;
    Mixer& mixer = world.GetService<Audio>().GetMixer();
    const Mixer::SourceId id = mixer.AddSource();
    SourceSettings& settings = *mixer.Settings(id);
    settings.volume = std::clamp(volume, 0.0f, 1.0f);
    settings.spatialBlend = 1;
    settings.position = position;
    mixer.Play(id, clip);
    mixer.RemoveWhenSilent(id);
}

}  // namespace lk
