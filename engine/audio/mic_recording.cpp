#include "engine/audio/mic_recording.h"

#include <algorithm>

namespace lk {

MicRecording::MicRecording(std::string device, std::unique_ptr<CaptureStream> stream,
                           std::shared_ptr<AudioClip> clip, bool loop)
    : device_(std::move(device)),
      stream_(std::move(stream)),
      clip_(std::move(clip)),
      loop_(loop),
      scratch_(4096) {}

bool MicRecording::Pump() {
    const int length = clip_->Samples();
    // At most one clip's worth per pump: a device that delivers faster than real time (SDL's disk
    // driver) must not keep the frame here.
    for (int taken = 0; taken < length;) {
        size_t want = std::min(scratch_.size(), size_t(length - taken));
        if (!loop_)
            want = std::min(want, size_t(length - position_));
        if (want == 0)
            return false;
        const size_t got = stream_->Read(std::span<float>(scratch_.data(), want));
        if (got == 0)
            break;
        clip_->SetData(std::span<const float>(scratch_.data(), got), position_);
        position_ = loop_ ? (position_ + int(got)) % length : position_ + int(got);
        taken += int(got);
    }
    return loop_ || position_ < length;
}

}  // namespace lk
