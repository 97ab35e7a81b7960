#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/output.h"
#include "engine/audio/sample_ring.h"
#include "engine/audio/sdl_audio_subsystem.h"

namespace lk {
namespace {

// Frames per SDL callback (about 21 ms at 48 kHz) and the queue between the mixer and the card.
constexpr int kCallbackFrames = 1024;
constexpr int kQueueFrames = 8192;

class SdlAudioDevice final : public AudioDevice {
public:
    explicit SdlAudioDevice(const AudioFormat& format)
        : format_(format), ring_(size_t(kQueueFrames * format.channels)) {}
    ~SdlAudioDevice() override {
        if (device_ != 0)
            SDL_CloseAudioDevice(device_);  // joins the audio thread
    }

    bool Open(std::string& error) {
        if (!subsystem_.Ok()) {
            error = SDL_GetError();
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = format_.sampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = Uint8(format_.channels);
        want.samples = kCallbackFrames;
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No allowed changes: SDL converts, so the callback always sees the format we mix.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    AudioFormat Format() const override { return format_; }

    int FramesToMix(int due) const override {
        const int queued = int(ring_.Available()) / format_.channels;
        const int space = int(ring_.Space()) / format_.channels;
        // Top the queue up to two callbacks' worth beyond this frame's share, so a late frame does
        // not run the card dry. Filling by the card's own draining, not by the frame clock, keeps
        // the latency from creeping up when the two clocks drift apart.
        return std::clamp(2 * kCallbackFrames + due - queued, 0, space);
    }

    void Submit(std::span<const float> interleaved) override { ring_.Write(interleaved); }

private:
    // The audio thread: only copies, and plays silence for what the mixer has not delivered yet.
    static void Callback(void* self, Uint8* stream, int bytes) {
        auto* device = static_cast<SdlAudioDevice*>(self);
        std::span<float> out(reinterpret_cast<float*>(stream), size_t(bytes) / sizeof(float));
        const size_t got = device->ring_.Read(out);
        std::fill(out.begin() + long(got), out.end(), 0.0f);
    }

    SdlAudioSubsystem subsystem_;
    AudioFormat format_;
    SampleRing ring_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(const AudioFormat& format, std::string& error) {
    auto device = std::make_unique<SdlAudioDevice>(format);
    if (!device->Open(error))
        return nullptr;
    return device;
}

}  // namespace lk
