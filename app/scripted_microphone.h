#pragma once
#include <memory>
#include <string>

#include "engine/audio.h"

namespace lk::app {

/// A microphone for scripted runs: the virtual device "Scripted microphone" hears a sound file
/// from the moment a recording opens on it, at the pace of the game's frames (so a headless run
/// hears it the same every time), resampled to the rate the recording asked for; after its end,
/// silence. Fed once per frame, before the frame.
class ScriptedMicrophone {
public:
    static constexpr const char* kDeviceName = "Scripted microphone";

    /// Null, with the file and why in `error`, when the file does not load.
    static std::unique_ptr<ScriptedMicrophone> Create(World& world, const std::string& path,
                                                      std::string& error);
    /// Queues what the device hears over the next `seconds`.
    void Feed(float seconds);

private:
    ScriptedMicrophone(VirtualMicrophone& device, std::shared_ptr<AudioClip> sound)
        : device_(device), sound_(std::move(sound)) {}
    VirtualMicrophone& device_;
    std::shared_ptr<AudioClip> sound_;
    double heard_ = 0;  // seconds of the file heard so far
    std::vector<float> buffer_;
};

}  // namespace lk::app
