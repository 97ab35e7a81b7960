#pragma once
#include <memory>
#include <span>
#include <string>

#include "engine/audio.h"
#include "engine/core.h"

namespace lk {

/// The one recording of the player's voice that every listener of the game scene reads: a
/// second recording of the same device would end the first, so the first user starts it (the
/// first microphone, a looping 1-s ring at the rate it asks for) and the others share it; it ends
/// when its last user releases it. A world service, made on first use; reading the latest
/// samples copies them into the caller's buffer, without allocating.
class VoiceRecording : public Service {
public:
    explicit VoiceRecording(World& world) : world_(world) {}

    /// Joins the recording, starting it if need be; false (nothing joined) when it cannot start.
    bool Join(int frequency);
    /// Leaves it; the last to leave ends it.
    void Leave();
    bool IsRecording() const { return clip_ != nullptr; }
    const std::string& Device() const { return device_; }
    /// The samples just before the device's write position, newest last; false (nothing read)
    /// while fewer than out.size() have been written since the recording began.
    bool ReadLatest(std::span<float> out);

private:
    World& world_;
    std::shared_ptr<AudioClip> clip_;
    std::string device_;
    int users_ = 0;
    bool wrapped_ = false;  // the ring has been filled once
    int lastPosition_ = 0;
};

}  // namespace lk
