#pragma once
// Audio: sound clips (from files or from sound recipes), the mixer service with its output device,
// audio sources and the listener, the microphone and the microphone permission.
// docs/audio.md describes the mixing model and the recipe format of content/sounds/*.yaml.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/capture_device.h"
#include "engine/audio/clip.h"
#include "engine/audio/output.h"
#include "engine/audio/source_settings.h"
#include "engine/audio/spatial.h"
#include "engine/core.h"

namespace lk {

class AudioListener;
class AudioSource;
class MicRecording;         // engine/audio/mic_recording.h
class Mixer;                // engine/audio/mixer.h
struct MicrophoneBackends;  // engine/audio/virtual_capture.h

// ---------------------------------------------------------------------------------------------
// The mixer

/// The mixer: every playing sound, mixed on the frame thread in the frame-end phase, as many
/// frames as real time has passed (so sounds go on at time scale 0), into the output device: an
/// SDL2 sound card, or headless (WorldOptions::headless, or no sound card) a capture buffer that
/// tests read. Made on first use with world.GetService<Audio>(); lives as long as the world.
/// Holds the listener's global volume and pause. Cost: mixing 32 sounds takes about 4.5 ms per
/// second of audio on a desktop core (75 µs a frame at 60 Hz); a steady frame does not allocate.
class Audio : public Service {
public:
    explicit Audio(World& world);
    ~Audio() override;

    AudioFormat OutputFormat() const { return format_; }
    int OutputSampleRate() const { return format_.sampleRate; }

    /// The global volume 0..1 (clamped) that scales everything heard.
    void SetVolume(float volume);
    float Volume() const;
    /// The global pause: every source and one-shot holds where it is and resumes from there.
    void SetPause(bool paused);
    bool IsPaused() const;

    /// Headless: everything rendered so far; null while a sound card plays.
    AudioCapture* Capture() { return capture_.get(); }
    /// Replaces the output, e.g. with an SDL2 device on the disk driver in a test.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    /// Sounds playing now (sources' clips and one-shots), for tests and the debug view.
    int PlayingSounds() const;

private:
    friend class AudioSource;
    friend class AudioListener;
    friend class Captions;
    void MixFrame();
    void SyncSources();
    Mixer& GetMixer() { return *mixer_; }

    World& world_;
    AudioFormat format_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioCapture> capture_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<float> scratch_;
    std::vector<AudioSource*> sources_;      // every live source, for the position sync
    std::vector<AudioListener*> listeners_;  // enabled listeners, last enabled heard
    double pendingFrames_ = 0;
    bool warnedNoListener_ = false;
};

// ---------------------------------------------------------------------------------------------
// Captions

/// Captions and direction cues for the sounds a player must notice, as a hearing player hears them.
/// A sound is captioned when its AudioSource or its clip carries a caption key (content: a recipe's
/// `caption`, a source's `caption`). After each mix it reads the mixer's own view of every voice, the
/// gain of each ear after distance, volume and pan (not the global volume: a muted game still
/// shows what it plays), and keeps one caption per key: the same sound repeating refreshes its
/// caption, and the loudest voice of a key gives its loudness and direction. A caption holds for
/// `holdSeconds` after its last voice stopped, then fades out over `fadeSeconds`, in real time
/// (the mixer's clock). Made on first use with world.GetService<Captions>(); lives as long as the
/// world. Off by default: while off it does nothing and shows nothing. On, a frame costs one pass
/// over the playing voices; keys are kept once, so a steady frame allocates nothing.
class Captions : public Service {
public:
    static constexpr int kMaxCaptions = 6;

    struct Settings {
        float hearingThreshold = 0.1f;  // the louder ear's gain under which a sound is not heard (-20 dB)
        float holdSeconds = 0.6f;       // a caption outlasts its sound this long (a step's pause)...
        float fadeSeconds = 0.5f;       // ...then fades out over this
    };

    /// One caption on screen.
    struct Caption {
        std::string_view key;     // valid as long as the service
        float loudness = 0;       // the louder ear's gain of its loudest voice, 0..1, kept as it fades
        float pan = 0;            // -1 heard on the left only .. 1 on the right only, as the ears tell
        float ahead = 0;          // 1 in front .. -1 behind (SourceAhead); 0 for a flat sound
        bool positional = false;  // heard from a place: a direction cue can point at it
        float alpha = 0;          // 1 while heard, falling to 0 as it fades out
        bool heard = false;       // a voice of it sounded in the last mix
        float silentSeconds = 0;  // since a voice of it last sounded
    };

    explicit Captions(World& world);

    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }
    Settings& GetSettings() { return settings_; }

    /// The captions shown now, in the order they first sounded; empty while off.
    std::span<const Caption> Active() const { return {captions_.data(), size_t(count_)}; }
    /// How bright a direction cue is for `loudness`: 0 at the hearing threshold, rising with the
    /// decibels to 1 at full gain, as loudness is heard.
    float Brightness(float loudness) const;

private:
    void Hear(float realDeltaTime);
    void Listen(std::string_view key, StereoGain gain, float ahead, float spatialBlend);
    Caption* Find(std::string_view key);
    Caption* Add(std::string_view key);
    std::string_view Intern(std::string_view key);
    void Age(float realDeltaTime);

    World& world_;
    Audio& audio_;
    Settings settings_;
    bool enabled_ = false;
    std::array<Caption, kMaxCaptions> captions_{};
    int count_ = 0;
    std::deque<std::string> keys_;  // every key heard, kept so the captions' views stay valid
};

// ---------------------------------------------------------------------------------------------
// Behaviours

/// Plays clips from its scene object: the clip set on it (Play, looping or not) and any number of
/// one-shots over it (PlayOneShot). Volume 0..1, pitch 0..3 (a speed factor; 0 holds still) and
/// panStereo -1..1 are clamped; spatialBlend 0 is heard flat with its pan, 1 from its position
/// through the roll-off. Disabling it stops it; with playOnAwake it plays whenever it is enabled.
/// The global pause (Audio::SetPause) holds it, unless ignoreListenerPause is set: then it goes on
/// playing under the pause, as the pause menu's clicks and the music must. Its object's position is
/// read once per frame at the mix; costs nothing while silent. Its `caption` key, when set, is shown
/// by the Captions service for every sound it plays, over the clips' own keys.
class AudioSource : public Behaviour {
    LK_BEHAVIOUR(AudioSource)
public:
    void Reflect(FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    AudioClip* Clip() const { return clip_.get(); }
    /// A clip made in code shows in dumps by its name, a content clip by its path.
    void SetClip(std::shared_ptr<AudioClip> clip);
    void SetClip(const Asset<AudioClip>& clip) { clip_ = clip; }

    float Volume() const { return settings_.volume; }
    void SetVolume(float volume);
    float Pitch() const { return settings_.pitch; }
    void SetPitch(float pitch);
    float PanStereo() const { return settings_.panStereo; }
    void SetPanStereo(float pan);
    bool IsLooping() const { return settings_.loop; }
    void SetLoop(bool loop) { settings_.loop = loop; }
    bool IsMuted() const { return settings_.mute; }
    void SetMute(bool mute) { settings_.mute = mute; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    float SpatialBlend() const { return settings_.spatialBlend; }
    void SetSpatialBlend(float blend);
    float MinDistance() const { return settings_.minDistance; }
    void SetMinDistance(float distance);
    float MaxDistance() const { return settings_.maxDistance; }
    void SetMaxDistance(float distance);
    AudioRolloffMode RolloffMode() const { return settings_.rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode) { settings_.rolloffMode = mode; }
    /// Whether it plays on through the global pause; applies at the next mix.
    bool IgnoreListenerPause() const { return settings_.ignoreListenerPause; }
    void SetIgnoreListenerPause(bool ignore) { settings_.ignoreListenerPause = ignore; }
    /// The caption key of everything it plays ("" leaves each clip its own).
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string key);

    /// Plays the clip from the start (again, if it was playing); a warning on a disabled source.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `clip` once over whatever this source plays, at volume × volumeScale, with this
    /// source's pitch, pan and position.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    void PlayOneShot(const Asset<AudioClip>& clip, float volumeScale = 1) {
        PlayOneShot(clip.data, volumeScale);
    }
    /// Whether the clip or a one-shot is sounding (a paused source is not playing).
    bool IsPlaying() const;
    /// Seconds into the clip.
    float Time() const;
    void SetTime(float seconds);

    /// Plays `clip` once, fully positional at `position` (logarithmic roll-off from 1 to 500),
    /// without a scene object; it ends with the clip.
    static void PlayClipAtPoint(World& world, const std::shared_ptr<AudioClip>& clip, Vec3 position,
                                float volume = 1);

private:
    friend class Audio;
    Mixer& GetMixer() const;
    void ReflectPlayback(FieldVisitor& v) const;
    void Clamp();
    bool CheckCanPlay(const char* what) const;
    void FillSettings(SourceSettings& out) const;

    Asset<AudioClip> clip_;
    SourceSettings settings_;  // its position is filled in at the mix
    std::string caption_;
    bool playOnAwake_ = true;
    uint64_t mixerSource_ = 0;  // the mixer's handle of this source; 0 before Awake
};

/// The ears of the scene, normally on the main camera: positional sources are heard from its
/// object's position, panned by its right axis. When several are enabled, the one enabled last
/// is heard; with none, nothing is. The global volume and pause are the Audio service's
/// (SetVolume, SetPause). Read once per frame at the mix.
class AudioListener : public Behaviour {
    LK_BEHAVIOUR(AudioListener)
public:
    void OnEnable() override;
    void OnDisable() override;
};

// ---------------------------------------------------------------------------------------------
// Microphone

/// Records from capture devices into clips. Start gives each recording a clip of its own that the
/// device fills as a ring buffer (wrapping when `loop`, ending when full otherwise); game code reads
/// any part of it with AudioClip::GetData. Device names are those of Devices(); "" is the first one.
/// No device, a failed open or a denied permission (Permissions) gives a warning and a null clip,
/// never a crash. The system's devices are SDL2's, except headless where only virtual devices
/// exist. Captured samples are moved into the clips in the input phase of each frame: a copy of
/// what arrived, no allocation.
class Microphone : public Service {
public:
    explicit Microphone(World& world);
    ~Microphone() override;

    /// The device names, the default first; refreshed on each call.
    const std::vector<std::string>& Devices();
    bool HasDevice() { return !Devices().empty(); }

    /// Starts recording `lengthSeconds` (1..3600) at `frequency` Hz into a new clip, ending the
    /// device's previous recording; null (and a warning) when it cannot.
    std::shared_ptr<AudioClip> Start(std::string_view device, bool loop, int lengthSeconds, int frequency);
    void End(std::string_view device);
    bool IsRecording(std::string_view device) const;
    /// The sample where the device writes next in its recording's clip; 0 when not recording.
    int GetPosition(std::string_view device) const;

    /// Adds a device that hears what the test feeds it; after the system's devices in Devices().
    VirtualMicrophone& AddVirtualDevice(std::string name);
    /// Replaces the system's devices (tests: SDL2 on its disk driver in a headless world).
    void SetSystemBackend(std::unique_ptr<CaptureBackend> backend);

private:
    void Pump();
    MicRecording* FindRecording(std::string_view device) const;
    std::string Resolve(std::string_view device);

    World& world_;
    std::unique_ptr<MicrophoneBackends> backends_;
    std::vector<std::string> devices_;
    std::vector<std::unique_ptr<MicRecording>> recordings_;
};

// ---------------------------------------------------------------------------------------------
// Permissions

/// The operating system's runtime permissions, as the phone asks for them. On the desktop the
/// microphone is granted when a capture device exists, and every other permission is granted;
/// LATCHKEY_DENY_MICROPHONE=1 in the environment, or Deny() in a test, refuses one. Answers to a
/// request arrive through World::Post, in the callbacks phase of the next frame, so a callback that
/// reaches a behaviour should hold it through a Ref and check it is still there.
class Permissions : public Service {
public:
    static constexpr std::string_view kMicrophone = "android.permission.RECORD_AUDIO";
    using Callback = std::function<void(const std::string& permission)>;

    explicit Permissions(World& world);
    bool HasUserAuthorizedPermission(std::string_view permission);
    /// Asks for `permission`; `granted` or `denied` (either may be empty) is called with its name.
    void RequestUserPermission(std::string permission, Callback granted, Callback denied);
    /// Refuses (or allows again) a permission, as a player who says no.
    void Deny(std::string_view permission, bool denied = true);
    /// How many times the game has asked for `permission`: the dialogs a phone would have shown.
    int RequestCount(std::string_view permission) const;

private:
    World& world_;
    std::vector<std::string> denied_;
    std::vector<std::string> requested_;  // one entry per request
};

}  // namespace lk
