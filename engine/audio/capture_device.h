#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

/// Captured samples, mono floats at the rate the stream was opened with. Read on the frame thread;
/// a real device captures on its own thread into a queue that Read drains.
class CaptureStream {
public:
    virtual ~CaptureStream() = default;
    /// Moves up to out.size() samples captured since the last read into `out`; returns how many.
    virtual size_t Read(std::span<float> out) = 0;
};

/// A family of capture devices: SDL2's, or the virtual microphones of tests.
class CaptureBackend {
public:
    virtual ~CaptureBackend() = default;
    /// Appends the names of its devices, the default first.
    virtual void ListDevices(std::vector<std::string>& out) = 0;
    /// Opens `device` for mono samples at `frequency`; null with `error` when it will not open.
    virtual std::unique_ptr<CaptureStream> Open(const std::string& device, int frequency,
                                                std::string& error) = 0;
};
/// SDL2's capture devices (the driver as SDL_AUDIODRIVER picks it).
std::unique_ptr<CaptureBackend> MakeSdlCaptureBackend();

/// A microphone that hears what a test feeds it. Made by Microphone::AddVirtualDevice; lives as long
/// as that service. Samples fed while nothing records are lost, as a real microphone's would be.
class VirtualMicrophone {
public:
    explicit VirtualMicrophone(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    /// Queues samples for the recording on this device; it takes them at its next pump (input phase).
    void Feed(std::span<const float> samples);
    /// The rate the current recording asked for; 0 while none is open.
    int Frequency() const { return frequency_; }
    /// Makes the next opens fail, as an unplugged or busy device does.
    void SetFailOpen(bool fail) { failOpen_ = fail; }

private:
    friend class VirtualCaptureBackend;
    friend class VirtualCaptureStream;
    std::string name_;
    std::vector<float> queued_;
    int frequency_ = 0;
    bool open_ = false;
    bool failOpen_ = false;
};

}  // namespace lk
