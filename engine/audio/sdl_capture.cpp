#include <SDL2/SDL.h>

#include "engine/audio/capture_device.h"
#include "engine/audio/sample_ring.h"
#include "engine/audio/sdl_audio_subsystem.h"

namespace lk {
namespace {

// The queue holds two seconds between pumps, so a long frame (or SDL's disk driver, which reads
// as fast as it can) loses nothing a recording could still take.
constexpr int kQueueSeconds = 2;

class SdlCaptureStream final : public CaptureStream {
public:
    explicit SdlCaptureStream(int frequency) : ring_(size_t(frequency * kQueueSeconds)) {}
    ~SdlCaptureStream() override {
        if (device_ != 0)
            SDL_CloseAudioDevice(device_);  // joins the capture thread
    }

    bool Open(const std::string& name, int frequency, std::string& error) {
        if (!subsystem_.Ok()) {
            error = SDL_GetError();
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = frequency;
        want.format = AUDIO_F32SYS;
        want.channels = 1;  // explicit: some drivers report 0 channels for their own spec
        want.samples = 512;
        want.callback = &SdlCaptureStream::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(name.empty() ? nullptr : name.c_str(), 1, &want, &have, 0);
        if (device_ == 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    size_t Read(std::span<float> out) override { return ring_.Read(out); }

private:
    // The capture thread: only copies; what does not fit is dropped.
    static void Callback(void* self, Uint8* stream, int bytes) {
        static_cast<SdlCaptureStream*>(self)->ring_.Write(
            std::span<const float>(reinterpret_cast<const float*>(stream), size_t(bytes) / sizeof(float)));
    }

    SdlAudioSubsystem subsystem_;
    SampleRing ring_;
    SDL_AudioDeviceID device_ = 0;
};

class SdlCaptureBackend final : public CaptureBackend {
public:
    void ListDevices(std::vector<std::string>& out) override {
        if (!subsystem_.Ok())
            return;
        const int count = SDL_GetNumAudioDevices(1);
        for (int i = 0; i < count; ++i)
            if (const char* name = SDL_GetAudioDeviceName(i, 1))
                out.emplace_back(name);
    }

    std::unique_ptr<CaptureStream> Open(const std::string& device, int frequency,
                                        std::string& error) override {
        auto stream = std::make_unique<SdlCaptureStream>(frequency);
        if (!stream->Open(device, frequency, error))
            return nullptr;
        return stream;
    }

private:
    SdlAudioSubsystem subsystem_;
};

}  // namespace

std::unique_ptr<CaptureBackend> MakeSdlCaptureBackend() {
    return std::make_unique<SdlCaptureBackend>();
}

}  // namespace lk
