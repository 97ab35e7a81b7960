/*
 * Stands in for a sound card by keeping the mixed output in a ring buffer. The device takes as
 * many frames as are due and passes them to the AudioCapture it refers to, whose Append overwrites
 * the oldest samples and whose Read puts them back in time order.
 */
#include <algorithm>

#include "engine/audio/output.h"

namespace lk {

// Holds whole frames and at least one, so the ring is never empty for the modulo in Append and
// Read. Ten seconds of 48000 Hz stereo take 960000 samples.
AudioCapture::AudioCapture(AudioFormat format, float capacitySeconds)
    : format_(format),
      ring_(size_t(std::max(1.0f, capacitySeconds * float(format.sampleRate))) * size_t(format.channels)) {}

void AudioCapture::Append(std::span<const float> interleaved) {
    // Only the newest ring_.size() samples can be kept.
    if (interleaved.size() > ring_.size())
        interleaved = interleaved.last(ring_.size());
    // The copy splits at the ring's end: with 8 slots and next_ at 6, four samples fill slots 6
    // and 7, then 0 and 1, and next_ becomes 2.
    const size_t first = std::min(interleaved.size(), ring_.size() - next_);
    std::copy_n(interleaved.begin(), first, ring_.begin() + long(next_));
    std::copy(interleaved.begin() + long(first), interleaved.end(), ring_.begin());
    next_ = (next_ + interleaved.size()) % ring_.size();
    written_ += int64_t(interleaved.size()) / format_.channels;
}

void AudioCapture::Read(std::vector<float>& out) const {
    const size_t held = std::min(ring_.size(), size_t(written_) * size_t(format_.channels));
    out.resize(held);
    // The oldest held sample sits at next_ once the ring has wrapped, at 0 before.
    const size_t oldest = held < ring_.size() ? 0 : next_;
    for (size_t i = 0; i < held; ++i)
        out[i] = ring_[(oldest + i) % ring_.size()];
}

// The old samples stay in the ring, but Read returns none of them because written_ is 0.
void AudioCapture::Clear() {
    next_ = 0;
    written_ = 0;
}

namespace {

class HeadlessAudioDevice final : public AudioDevice {
public:
    explicit HeadlessAudioDevice(AudioCapture& capture) : capture_(capture) {}
    AudioFormat Format() const override { return capture_.Format(); }
    int FramesToMix(int due) const override { return due; }
    void Submit(std::span<const float> interleaved) override { capture_.Append(interleaved); }

private:
    AudioCapture& capture_;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeHeadlessAudioDevice(AudioCapture& outRendered) {
    return std::make_unique<HeadlessAudioDevice>(outRendered);
}

}  // namespace lk
