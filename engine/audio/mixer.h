#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/spatial.h"
#include "engine/core/slot_map.h"

namespace lk {

/// Mixes the sounds of every source into stereo float frames at the output rate. A source has one
/// clip voice (Play) and any number of one-shots; pausing a source holds all its sounds, stopping
/// it ends them. The listener's global pause holds every source except those whose settings
/// ignore it. Sources are named by ids that read as stale once removed. Parameter changes are
/// ramped over a few milliseconds so they do not click. Frame thread only; clips are kept alive by
/// the sounds that play them. Render allocates nothing; adding a source may, once.
class Mixer {
public:
    using SourceId = uint64_t;  // 0 is no source

    /// One voice as the listener heard it in the last render: what the captions read.
    struct HeardVoice {
        std::string_view caption;  // the source's caption key, else its clip's; "" for none
        StereoGain gain;           // each ear's gain, after distance and pan, before the global volume
        float ahead = 0;           // SourceAhead: 1 straight in front, -1 behind, 0 flat
        float spatialBlend = 0;    // the source's: 0 heard flat, 1 from its place
    };

    static constexpr int kMaxOneShots = 256;
    static constexpr int kRampFrames = 256;

    explicit Mixer(int outputRate);

    SourceId AddSource();
    /// Ends the source's sounds; its id reads as stale from now on.
    void RemoveSource(SourceId id);
    /// Removes the source by itself once it has no sound left (clips played at a point).
    void RemoveWhenSilent(SourceId id);
    /// Null for a stale id.
    SourceSettings* Settings(SourceId id);
    /// The caption key of every sound of the source, over its clips' own; "" gives them back theirs.
    /// Allocates only for a key longer than any the source held.
    void SetCaption(SourceId id, std::string_view key);

    void Play(SourceId id, std::shared_ptr<const AudioClip> clip);
    /// False when every one-shot voice is busy.
    bool PlayOneShot(SourceId id, std::shared_ptr<const AudioClip> clip, float volumeScale);
    void Stop(SourceId id);
    void Pause(SourceId id);
    void UnPause(SourceId id);
    bool IsPlaying(SourceId id) const;
    /// Seconds into the clip voice (0 when it is stopped).
    double Time(SourceId id) const;
    void SetTime(SourceId id, double seconds);

    /// Calls fn(clip, volumeScale) for each one-shot the source is playing now.
    template <class Fn>
    void ForEachOneShot(SourceId id, Fn&& fn) const {
        if (!Find(id))
            return;
        for (const OneShot& shot : oneShots_)
            if (shot.source == KeyOf(id).index && shot.voice.clip)
                fn(*shot.voice.clip, shot.voice.scale);
    }

    /// Calls fn(const HeardVoice&) for every voice mixed in the last render and still sounding:
    /// none that is held by a pause, has ended or has not been mixed yet, and none without a listener.
    template <class Fn>
    void ForEachHeardVoice(Fn&& fn) const {
        if (!listener_.present)
            return;
        sources_.ForEach([&](SlotKey, const Source& s) {
            if (!IsHeld(s) && s.voice.clip && !s.voice.fresh)
                fn(Heard(s, s.voice));
        });
        for (const OneShot& shot : oneShots_) {
            const Source& s = sources_.AtLive(shot.source);
            if (!IsHeld(s) && !shot.voice.fresh)
                fn(Heard(s, shot.voice));
        }
    }

    ListenerState& Listener() { return listener_; }
    int OutputRate() const { return outputRate_; }
    int PlayingSounds() const;

    /// Writes the next out.size() / 2 frames, interleaved left and right, clamped to -1..1.
    void Render(std::span<float> out);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;  // null: silent
        double position = 0;                    // frames into the clip
        float scale = 1;
        StereoGain gain{};  // where the ramp ended
        bool fresh = true;  // starts at its gain, without a ramp
    };
    struct Source {
        SourceSettings settings;
        Voice voice;
        std::string caption;
        int oneShots = 0;
        bool paused = false;
        bool removeWhenSilent = false;
    };
    struct OneShot {
        uint32_t source;
        Voice voice;
    };

    static SlotKey KeyOf(SourceId id) { return {uint32_t(id & 0xffffffffu), uint32_t(id >> 32)}; }
    static SourceId IdOf(SlotKey key) { return (uint64_t(key.generation) << 32) | key.index; }
    Source* Find(SourceId id);
    bool IsHeld(const Source& s) const;
    HeardVoice Heard(const Source& s, const Voice& voice) const;
    const Source* Find(SourceId id) const;
    void RemoveOneShotsOf(uint32_t sourceIndex);
    // Adds the voice into `out`; false once a clip that does not loop has ended.
    bool MixVoice(Voice& voice, const SourceSettings& settings, bool loop, std::span<float> out) const;
    void ApplyMaster(std::span<float> out);
    void RemoveSilentSources();

    int outputRate_;
    ListenerState listener_;
    float masterGain_ = 1;
    bool masterFresh_ = true;  // the first render starts at the listener's volume
    SlotMap<Source> sources_;  // a SourceId is a key: its generation above its index
    std::vector<OneShot> oneShots_;
};

}  // namespace lk
