/*
 * Runs microphone recordings by device name over a system backend, which a headless world does not
 * get, and virtual devices. Start checks its arguments, resolves the device, checks the permission
 * and opens a stream, then hands the caller a clip that a MicRecording goes on filling. A hook in
 * the input phase pumps each recording and drops those that are done. The cached device list also
 * decides which recording an empty name means.
 */
#include <algorithm>

#include "engine/audio.h"
#include "engine/audio/mic_recording.h"
#include "engine/audio/virtual_capture.h"

namespace lk {

Microphone::Microphone(World& world) : world_(world), backends_(std::make_unique<MicrophoneBackends>()) {
    if (!world.Options().headless)
        backends_->system = MakeSdlCaptureBackend();
    recordings_.reserve(4);
    world.AddPhaseHook(Phase::Input, [this](float) { Pump(); });
}

Microphone::~Microphone() = default;

// Refills the one cached list, so a reference from an earlier call shows the new contents.
const std::vector<std::string>& Microphone::Devices() {
    devices_.clear();
    backends_->ListDevices(devices_);
    return devices_;
}

std::string Microphone::Resolve(std::string_view device) {
    if (!device.empty())
        return std::string(device);
    const std::vector<std::string>& devices = Devices();
    return devices.empty() ? std::string() : devices.front();
}

MicRecording* Microphone::FindRecording(std::string_view device) const {
    // "" is the default device: the first in the list as it was when its recording began.
    const std::string_view name =
        device.empty() && !devices_.empty() ? std::string_view(devices_.front()) : device;
    for (const auto& r : recordings_)
        if (r->Device() == name)
            return r.get();
    return nullptr;
}

// Refused arguments, a missing device or a denied permission return before End, so they leave a
// running recording alone. A stream that fails to open does not: the earlier recording has already
// ended.
std::shared_ptr<AudioClip> Microphone::Start(std::string_view device, bool loop, int lengthSeconds,
                                             int frequency) {
    // The limits also keep the sample count within int: 3600 s at 192000 Hz is 691200000.
    if (lengthSeconds < 1 || lengthSeconds > 3600 || frequency < 1000 || frequency > 192000) {
        Log::Warning("Microphone.Start: record 1 to 3600 seconds at 1000 to 192000 Hz, not " +
                     std::to_string(lengthSeconds) + " s at " + std::to_string(frequency) + " Hz");
        return nullptr;
    }
    const std::string name = Resolve(device);
    if (name.empty()) {
        Log::Warning("Microphone.Start: there is no capture device");
        return nullptr;
    }
    if (!world_.GetService<Permissions>().HasUserAuthorizedPermission(Permissions::kMicrophone)) {
        Log::Warning("Microphone.Start: the microphone permission is denied");
        return nullptr;
    }
    // One device has at most one recording, and the old stream must be gone before the device is
    // opened again.
    End(name);
    std::string error;
    std::unique_ptr<CaptureStream> stream = backends_->Open(name, frequency, error);
    if (!stream) {
        Log::Warning("Microphone.Start: could not open '" + name + "': " + error);
        return nullptr;
    }
    auto clip = AudioClip::Create("Microphone", lengthSeconds * frequency, 1, frequency);
    // The clip is shared, so the caller keeps it after the recording is dropped.
    recordings_.push_back(std::make_unique<MicRecording>(name, std::move(stream), clip, loop));
    return clip;
}

void Microphone::End(std::string_view device) {
    // Matching by pointer means device is not read during the erase, so it may view the name
    // stored in the recording itself.
    if (MicRecording* r = FindRecording(device))
        std::erase_if(recordings_, [&](const auto& each) { return each.get() == r; });
}

bool Microphone::IsRecording(std::string_view device) const {
    return FindRecording(device) != nullptr;
}

// Also 0 once a recording that does not loop has filled its clip, because Pump has dropped it by
// then.
int Microphone::GetPosition(std::string_view device) const {
    const MicRecording* r = FindRecording(device);
    return r ? r->Position() : 0;
}

VirtualMicrophone& Microphone::AddVirtualDevice(std::string name) {
    return backends_->virtuals.Add(std::move(name));
}

void Microphone::SetSystemBackend(std::unique_ptr<CaptureBackend> backend) {
    // This must come before the assignment, which destroys the old backend. Recordings of virtual
    // devices end here too.
    std::erase_if(recordings_, [](const auto&) { return true; });  // their streams belong to the old one
    backends_->system = std::move(backend);
}

void Microphone::Pump() {
    // A recording that does not loop ends once its clip is full.
    std::erase_if(recordings_, [](const auto& r) { return !r->Pump(); });
}

}  // namespace lk
