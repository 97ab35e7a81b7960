/*
 * Mixes the world's sound once per frame and hands it to an output device or, without one, to a
 * capture buffer. At the end of the frame MixFrame turns elapsed real time into a number of sample
 * frames, SyncSources copies listener and source state into the mixer, and the rendered sound goes
 * out in chunks.
 */
#include <algorithm>

#include "engine/audio.h"
#include "engine/audio/clip_loader.h"
#include "engine/audio/mixer.h"

namespace lk {
namespace {

// Mixed per call of the mixer; a long frame is mixed in several chunks of this.
constexpr int kChunkFrames = 4096;

}  // namespace

Audio::Audio(World& world) : world_(world), mixer_(std::make_unique<Mixer>(format_.sampleRate)) {
    RegisterAudioClipLoader();
    scratch_.resize(size_t(kChunkFrames * format_.channels));
    sources_.reserve(64);
    if (!world.Options().headless) {
        std::string error;
        device_ = OpenSdlAudioDevice(format_, error);
        if (!device_)
            Log::Warning("No sound output (" + error + "); mixing into a capture buffer instead");
    }
    if (!device_)
        SetDevice(nullptr);
    // After LateUpdate and rendering, so the mix hears this frame's final positions.
    world.AddPhaseHook(Phase::FrameEnd, [this](float) { MixFrame(); });
}

// Defined here, where mixer.h is included, because destroying the unique_ptr to the mixer needs
// its complete type.
Audio::~Audio() = default;

void Audio::SetVolume(float volume) {
    mixer_->Listener().volume = std::clamp(volume, 0.0f, 1.0f);
}
float Audio::Volume() const {
    return mixer_->Listener().volume;
}
void Audio::SetPause(bool paused) {
    mixer_->Listener().paused = paused;
}
bool Audio::IsPaused() const {
    return mixer_->Listener().paused;
}
int Audio::PlayingSounds() const {
    return mixer_->PlayingSounds();
}

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (device && (device->Format().sampleRate != format_.sampleRate || device->Format().channels != 2)) {
        Log::Error("Audio::SetDevice: the device must take stereo at " + std::to_string(format_.sampleRate) +
                   " Hz");
        return;
    }
    // The old device goes before the capture buffer, since a headless device is built on that
    // buffer.
    device_ = std::move(device);
    capture_.reset();
    if (device_)
        return;
    capture_ = std::make_unique<AudioCapture>(format_);
    device_ = MakeHeadlessAudioDevice(*capture_);
}

void Audio::SyncSources() {
    ListenerState& listener = mixer_->Listener();
    listener.present = !listeners_.empty();
    if (listener.present) {
        // The listener enabled last wins; when it is disabled, the one enabled before it takes
        // over again.
        const SceneObject& ears = listeners_.back()->Object();
        listener.position = ears.Position();
        listener.right = ears.Right();
        listener.forward = ears.Forward();
    } else if (!warnedNoListener_ && mixer_->PlayingSounds() > 0) {
        Log::Warning("Sounds are playing but no AudioListener is enabled, so nothing is heard");
        warnedNoListener_ = true;
    }
    for (AudioSource* source : sources_)
        if (SourceSettings* settings = mixer_->Settings(source->mixerSource_))
            source->FillSettings(*settings);
}

void Audio::MixFrame() {
    // Real time, not game time: sounds go on under a time scale of 0 (the pause menu).
    pendingFrames_ += double(world_.GetTime().unscaledDeltaTime) * format_.sampleRate;
    // The fraction is carried to the next call. At 48000 Hz and 144 calls a second 333.33 frames
    // are due: 333 are asked for now and the rest waits, or the sound would slowly fall behind
    // real time.
    const int due = int(pendingFrames_);
    pendingFrames_ -= due;
    int frames = device_->FramesToMix(due);
    if (frames <= 0)
        return;
    SyncSources();
    while (frames > 0) {
        // scratch_ holds one chunk, so 10000 frames go out as 4096, 4096 and 1808.
        const int n = std::min(frames, kChunkFrames);
        const std::span<float> chunk(scratch_.data(), size_t(n * format_.channels));
        mixer_->Render(chunk);
        device_->Submit(chunk);
        frames -= n;
    }
}

}  // namespace lk
