#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/capture_device.h"
#include "engine/audio/clip.h"

namespace lk {

/// One recording of the Microphone service: moves what its capture stream delivers into its own
/// clip at the write position, wrapping when it loops and ending when the clip is full otherwise.
/// Pumped on the frame thread; never allocates after construction.
class MicRecording {
public:
    MicRecording(std::string device, std::unique_ptr<CaptureStream> stream, std::shared_ptr<AudioClip> clip,
                 bool loop);
    /// False once a recording that does not loop has filled its clip.
    bool Pump();
    const std::string& Device() const { return device_; }
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    /// Where the next sample goes.
    int Position() const { return position_; }

private:
    std::string device_;
    std::unique_ptr<CaptureStream> stream_;
    std::shared_ptr<AudioClip> clip_;
    bool loop_;
    int position_ = 0;
    std::vector<float> scratch_;
};

}  // namespace lk
