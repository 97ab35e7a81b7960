/*
 * Stands in for recording hardware: samples fed to a virtual microphone come out of a capture
 * stream as if they had been recorded. Opening a device marks it open, feeding then appends to its
 * queue, and the stream takes samples off the front until its destruction closes the device. The
 * stream keeps a reference to its microphone, so the backend that owns the microphone must outlive
 * it.
 */
#include "engine/audio/virtual_capture.h"

#include <algorithm>

namespace lk {

// Takes what the test fed, in order; closing it makes the device deaf again.
class VirtualCaptureStream final : public CaptureStream {
public:
    explicit VirtualCaptureStream(VirtualMicrophone& device) : device_(device) {}
    // Clearing the queue keeps unread samples out of the next recording, and resetting the flag
    // lets Open accept the device again.
    ~VirtualCaptureStream() override {
        device_.open_ = false;
        device_.frequency_ = 0;
        device_.queued_.clear();
    }
    // Never waits: with 5 samples queued and room for 3 it returns 3, then 2, then 0.
    size_t Read(std::span<float> out) override {
        std::vector<float>& queued = device_.queued_;
        const size_t n = std::min(out.size(), queued.size());
        std::copy_n(queued.begin(), n, out.begin());
        queued.erase(queued.begin(), queued.begin() + long(n));
        return n;
    }

private:
    VirtualMicrophone& device_;
};

void VirtualMicrophone::Feed(std::span<const float> samples) {
    if (open_)
        queued_.insert(queued_.end(), samples.begin(), samples.end());
}

// Each microphone has its own allocation, so the returned reference stays valid while the list
// grows.
VirtualMicrophone& VirtualCaptureBackend::Add(std::string name) {
    return *devices_.emplace_back(std::make_unique<VirtualMicrophone>(std::move(name)));
}

void VirtualCaptureBackend::ListDevices(std::vector<std::string>& out) {
    for (const auto& device : devices_)
        out.push_back(device->Name());
}

std::unique_ptr<CaptureStream> VirtualCaptureBackend::Open(const std::string& device, int frequency,
                                                           std::string& error) {
    auto it =
        std::find_if(devices_.begin(), devices_.end(), [&](const auto& d) { return d->Name() == device; });
    if (it == devices_.end()) {
        error = "no such device";
        return nullptr;
    }
    VirtualMicrophone& mic = **it;
    if (mic.failOpen_ || mic.open_) {
        error = mic.open_ ? "the device is already recording" : "the device would not open";
        return nullptr;
    }
    mic.open_ = true;
    mic.frequency_ = frequency;
    return std::make_unique<VirtualCaptureStream>(mic);
}

void MicrophoneBackends::ListDevices(std::vector<std::string>& out) {
    if (system)
        system->ListDevices(out);
    virtuals.ListDevices(out);
}

std::unique_ptr<CaptureStream> MicrophoneBackends::Open(const std::string& device, int frequency,
                                                        std::string& error) {
    // The system's devices are asked first, so one of them hides a virtual microphone of the same
    // name, even when it fails to open.
    if (system) {
        std::vector<std::string> names;
        system->ListDevices(names);
        if (std::find(names.begin(), names.end(), device) != names.end())
            return system->Open(device, frequency, error);
    }
    return virtuals.Open(device, frequency, error);
}

}  // namespace lk
