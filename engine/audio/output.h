#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

/// The shape of the mixed output stream: interleaved float frames.
struct AudioFormat {
    int sampleRate = 48000;
    int channels = 2;
};

/// What a headless output rendered: the latest frames up to a fixed capacity (10 s by default),
/// reserved up front so a long headless run neither grows nor allocates. Owned by the Audio service.
class AudioCapture {
public:
    explicit AudioCapture(AudioFormat format, float capacitySeconds = 10);
    const AudioFormat& Format() const { return format_; }
    void Append(std::span<const float> interleaved);
    /// The frames held, oldest first, interleaved.
    void Read(std::vector<float>& out) const;
    /// Frames appended since creation or the last Clear, including those no longer held.
    int64_t FramesWritten() const { return written_; }
    void Clear();

private:
    AudioFormat format_;
    std::vector<float> ring_;
    size_t next_ = 0;  // where the next sample goes
    int64_t written_ = 0;
};

/// Where the mixer's output goes. Owned by the Audio service and called on the frame thread;
/// a real device plays from its own thread and only copies there.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual AudioFormat Format() const = 0;
    /// Frames to mix now when `due` frames of real time have passed: a sound card asks for what
    /// keeps its queue a little ahead of its own playing (so it follows its own clock); a capture
    /// takes exactly `due`.
    virtual int FramesToMix(int due) const = 0;
    virtual void Submit(std::span<const float> interleaved) = 0;
};
/// An SDL2 output device; null with `error` when there is no sound card or it will not open.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(const AudioFormat& format, std::string& error);
/// An output that appends to `outRendered`, which must outlive it.
std::unique_ptr<AudioDevice> MakeHeadlessAudioDevice(AudioCapture& outRendered);

}  // namespace lk
