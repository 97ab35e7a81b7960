#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/capture_device.h"

namespace lk {

/// The virtual microphones of one Microphone service, as a capture backend.
class VirtualCaptureBackend final : public CaptureBackend {
public:
    VirtualMicrophone& Add(std::string name);
    void ListDevices(std::vector<std::string>& out) override;
    std::unique_ptr<CaptureStream> Open(const std::string& device, int frequency,
                                        std::string& error) override;

private:
    std::vector<std::unique_ptr<VirtualMicrophone>> devices_;
};

/// The system's capture devices (none until one is set) and the virtual ones, in that order.
struct MicrophoneBackends {
    std::unique_ptr<CaptureBackend> system;
    VirtualCaptureBackend virtuals;

    void ListDevices(std::vector<std::string>& out);
    /// Opens the named device on the backend that lists it.
    std::unique_ptr<CaptureStream> Open(const std::string& device, int frequency, std::string& error);
};

}  // namespace lk
