#pragma once

namespace lk {

/// Holds SDL's audio subsystem for as long as it lives; SDL counts the holders, so output and
/// capture devices can come and go in any order.
class SdlAudioSubsystem {
public:
    SdlAudioSubsystem();
    ~SdlAudioSubsystem();
    SdlAudioSubsystem(const SdlAudioSubsystem&) = delete;
    SdlAudioSubsystem& operator=(const SdlAudioSubsystem&) = delete;
    bool Ok() const { return ok_; }

private:
    bool ok_;
};

}  // namespace lk
