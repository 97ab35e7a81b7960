/*
 * Renders the voices of all sources into one stereo buffer. Render clears the buffer, adds each
 * source's clip voice and then the one-shots, resampling by linear interpolation and ramping
 * gains, then applies the listener's volume and frees sources marked for removal that have gone
 * silent. One-shots live in one shared list and know their source only by slot index, so they must
 * be removed before the slot is freed, and each source's count must match its entries in the list.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace lk {
namespace {

// Adds `frames` output frames of a clip of `n` frames, reading from `position` onwards at `step`
// clip frames per output frame with linear interpolation, at a gain that moves by `delta` per frame.
// False as soon as a clip that does not loop has run out.
template <int Channels>
bool AddFrames(const float* x, int n, bool loop, double& position, double step, StereoGain gain,
               StereoGain delta, float* out, int frames) {
    for (int f = 0; f < frames; ++f) {
        if (position >= n) {
            if (!loop)
                return false;
            position = std::fmod(position, double(n));
        }
        // With 4 frames and position 3.5, i is 3 and t is 0.5: a loop blends frames 3 and 0
        // equally, while a one-time clip repeats frame 3.
        const int i = int(position);
        const float t = float(position - i);
        // Past the last frame a loop reads its first one; a one-time clip holds its last.
        const int j = i + 1 < n ? i + 1 : (loop ? 0 : i);
        if constexpr (Channels == 1) {
            const float v = x[i] + (x[j] - x[i]) * t;
            out[2 * f] += v * gain.left;
            out[2 * f + 1] += v * gain.right;
        } else {
            out[2 * f] += (x[2 * i] + (x[2 * j] - x[2 * i]) * t) * gain.left;
            out[2 * f + 1] += (x[2 * i + 1] + (x[2 * j + 1] - x[2 * i + 1]) * t) * gain.right;
        }
        gain.left += delta.left;
        gain.right += delta.right;
        position += step;
    }
    return true;
}

// The same walk through the clip as AddFrames at no gain, adding nothing: a looped sound beyond
// its reach (linear roll-off) keeps its place without costing a mix.
bool SkipFrames(int n, bool loop, double& position, double step, int frames) {
    for (int f = 0; f < frames; ++f) {
        if (position >= n) {
            if (!loop)
                return false;
            position = std::fmod(position, double(n));
        }
        position += step;
    }
    return true;
}

// Both the gain and its delta must be zero to skip: a fade-in starts at zero gain but has a delta.
bool Silent(StereoGain gain) {
    return gain.left == 0 && gain.right == 0;
}

// AddFrames, or SkipFrames for a stretch at a gain of exactly zero throughout.
bool MixFrames(int channels, const float* x, int n, bool loop, double& position, double step, StereoGain gain,
               StereoGain delta, float* out, int frames) {
    if (Silent(gain) && Silent(delta))
        return SkipFrames(n, loop, position, step, frames);
    auto add = channels == 1 ? &AddFrames<1> : &AddFrames<2>;
    return add(x, n, loop, position, step, gain, delta, out, frames);
}

}  // namespace

Mixer::Mixer(int outputRate) : outputRate_(outputRate) {
    sources_.Reserve(64);
    // Together with the limit in PlayOneShot, this keeps push_back from ever reallocating.
    oneShots_.reserve(kMaxOneShots);
}

Mixer::SourceId Mixer::AddSource() {
    const SlotKey key = sources_.Claim();
    // A claimed slot may have served another source, so everything but the caption's storage goes
    // back to its defaults.
    Source& s = *sources_.Find(key);
    std::string caption = std::move(s.caption);  // keeps its storage for the slot's next source
    s = Source{};
    s.caption = std::move(caption);
    s.caption.clear();
    return IdOf(key);
}

Mixer::Source* Mixer::Find(SourceId id) {
    return const_cast<Source*>(static_cast<const Mixer*>(this)->Find(id));
}

const Mixer::Source* Mixer::Find(SourceId id) const {
    return sources_.Find(KeyOf(id));
}

void Mixer::RemoveSource(SourceId id) {
    Source* s = Find(id);
    if (!s)
        return;
    // Stop comes first: a one-shot left behind would point at a dead slot, or at whichever source
    // claims it next.
    Stop(id);
    sources_.Free(KeyOf(id));
}

// Only sets a flag, which the end of the next Render acts on. A source that has no sound by then
// is removed, even if it never played.
void Mixer::RemoveWhenSilent(SourceId id) {
    if (Source* s = Find(id))
        s->removeWhenSilent = true;
}

SourceSettings* Mixer::Settings(SourceId id) {
    Source* s = Find(id);
    return s ? &s->settings : nullptr;
}

void Mixer::SetCaption(SourceId id, std::string_view key) {
    if (Source* s = Find(id))
        s->caption.assign(key);
}

Mixer::HeardVoice Mixer::Heard(const Source& s, const Voice& voice) const {
    const std::string& caption = s.caption.empty() ? voice.clip->CaptionKey() : s.caption;
    return HeardVoice{caption, voice.gain, SourceAhead(s.settings, listener_), s.settings.spatialBlend};
}

// Starts from frame 0 with a fresh voice, so there is no ramp from the previous clip's gain.
// One-shots of the source carry on, and clearing paused releases them too.
void Mixer::Play(SourceId id, std::shared_ptr<const AudioClip> clip) {
    Source* s = Find(id);
    if (!s)
        return;
    s->voice = Voice{std::move(clip)};
    s->paused = false;
}

bool Mixer::PlayOneShot(SourceId id, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Source* s = Find(id);
    // The limit is shared by all sources. Refusing a null clip lets Render and Heard use a
    // one-shot's clip without checking it.
    if (!s || !clip || oneShots_.size() >= size_t(kMaxOneShots))
        return false;
    oneShots_.push_back(OneShot{KeyOf(id).index, Voice{std::move(clip), 0, volumeScale}});
    ++s->oneShots;
    return true;
}

void Mixer::RemoveOneShotsOf(uint32_t sourceIndex) {
    std::erase_if(oneShots_, [&](const OneShot& o) { return o.source == sourceIndex; });
    sources_.AtLive(sourceIndex).oneShots = 0;
}

void Mixer::Stop(SourceId id) {
    Source* s = Find(id);
    if (!s)
        return;
    s->voice = Voice{};
    s->paused = false;
    RemoveOneShotsOf(KeyOf(id).index);
}

void Mixer::Pause(SourceId id) {
    if (Source* s = Find(id))
        s->paused = true;
}

void Mixer::UnPause(SourceId id) {
    if (Source* s = Find(id))
        s->paused = false;
}

// Looks only at the source's own pause: under the listener's global pause this still returns true.
bool Mixer::IsPlaying(SourceId id) const {
    const Source* s = Find(id);
    return s && !s->paused && (s->voice.clip || s->oneShots > 0);
}

double Mixer::Time(SourceId id) const {
    const Source* s = Find(id);
    if (!s || !s->voice.clip)
        return 0;
    return s->voice.position / s->voice.clip->Frequency();
}

void Mixer::SetTime(SourceId id, double seconds) {
    Source* s = Find(id);
    if (!s || !s->voice.clip)
        return;
    const AudioClip& clip = *s->voice.clip;
    // Stops at the last frame: 2 s into a clip of 48000 frames at 48000 Hz gives 47999. The inner
    // max keeps the upper bound at 0 for an empty clip.
    s->voice.position = std::clamp(seconds * clip.Frequency(), 0.0, std::max(0.0, clip.Samples() - 1.0));
}

int Mixer::PlayingSounds() const {
    int n = int(oneShots_.size());
    sources_.ForEach([&](SlotKey, const Source& s) { n += s.voice.clip ? 1 : 0; });
    return n;
}

// Mixes in two stretches: a ramp of up to kRampFrames from the last gain to the new one, then the
// rest at the new gain. A muted voice has a target of zero but still moves through its clip.
bool Mixer::MixVoice(Voice& voice, const SourceSettings& settings, bool loop, std::span<float> out) const {
    const AudioClip& clip = *voice.clip;
    const int n = clip.Samples();
    if (n == 0)
        return false;
    StereoGain target{};
    if (!settings.mute) {
        target = SourceGain(settings, listener_);
        target.left *= voice.scale;
        target.right *= voice.scale;
    }
    // A new voice starts at its full gain, since a ramp from zero would soften its attack.
    const StereoGain start = voice.fresh ? target : voice.gain;
    voice.fresh = false;
    voice.gain = target;

    const int frames = int(out.size() / 2);
    const int ramp = std::min(frames, kRampFrames);
    const StereoGain delta{(target.left - start.left) / float(ramp),
                           (target.right - start.right) / float(ramp)};
    // Clip frames per output frame: a 44100 Hz clip at 48000 Hz output and pitch 1 advances by
    // 0.91875, and by twice that at pitch 2.
    const double step = double(clip.Frequency()) / outputRate_ * settings.pitch;
    const float* x = clip.Data().data();
    const int channels = clip.Channels();
    // If the clip runs out during the ramp, && skips the second stretch.
    const bool running =
        MixFrames(channels, x, n, loop, voice.position, step, start, delta, out.data(), ramp) &&
        MixFrames(channels, x, n, loop, voice.position, step, target, {}, out.data() + 2 * ramp,
                  frames - ramp);
    // AddFrames wraps only before reading a frame, so the position may end past n, and Time would
    // then report more than the clip's length.
    if (loop)
        voice.position = std::fmod(voice.position, double(n));
    // A clip that ends exactly with the buffer is finished now: 512 frames at step 1 into 512
    // output frames leave position at 512, which is not below n.
    return running && (loop || voice.position < n);
}

// Without a listener the target is 0, so the output fades out instead of cutting off. Clamping
// comes after the gain, so loud sums can still be brought into range by a low volume.
void Mixer::ApplyMaster(std::span<float> out) {
    const float target = listener_.present ? listener_.volume : 0.0f;
    if (masterFresh_)
        masterGain_ = target;
    masterFresh_ = false;
    const size_t frames = out.size() / 2;
    const size_t ramp = std::min(frames, size_t(kRampFrames));
    const float delta = (target - masterGain_) / float(std::max<size_t>(ramp, 1));
    for (size_t f = 0; f < frames; ++f) {
        // f + 1 makes the ramp land on its target: from 1 to 0 over 256 frames, the first gets
        // 255/256 and the last gets 0.
        const float gain = f < ramp ? masterGain_ + delta * float(f + 1) : target;
        out[2 * f] = std::clamp(out[2 * f] * gain, -1.0f, 1.0f);
        out[2 * f + 1] = std::clamp(out[2 * f + 1] * gain, -1.0f, 1.0f);
    }
    if (frames > 0)
        masterGain_ = target;
}

// Frees slots while ForEach is walking them, so ForEach has to allow removal of the entry it is
// visiting.
void Mixer::RemoveSilentSources() {
    sources_.ForEach([&](SlotKey key, const Source& s) {
        if (s.removeWhenSilent && !s.voice.clip && s.oneShots == 0)
            RemoveSource(IdOf(key));
    });
}

// The global pause holds every sound where it is, except those of sources that ignore it.
bool Mixer::IsHeld(const Source& s) const {
    return s.paused || (listener_.paused && !s.settings.ignoreListenerPause);
}

void Mixer::Render(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    sources_.ForEach([&](SlotKey, Source& s) {
        // A held voice is not touched, so it resumes at the same position and from the same gain.
        // Resetting a finished voice lets go of its clip.
        if (!IsHeld(s) && s.voice.clip && !MixVoice(s.voice, s.settings, s.settings.loop, out))
            s.voice = Voice{};
    });
    // Walking backwards makes swap-and-pop work: the entry moved into slot k comes from the end,
    // which has already been mixed. Walking forwards would skip it for this buffer.
    for (size_t k = oneShots_.size(); k-- > 0;) {
        Source& s = sources_.AtLive(oneShots_[k].source);
        // One-shots pass false for loop, whatever the source's setting, so each of them ends.
        if (IsHeld(s) || MixVoice(oneShots_[k].voice, s.settings, false, out))
            continue;
        --s.oneShots;
        oneShots_[k] = std::move(oneShots_.back());
        oneShots_.pop_back();
    }
    ApplyMaster(out);
    // Must follow both mixing loops, which clear the voices and lower the counts it tests.
    RemoveSilentSources();
}

}  // namespace lk
