/*
 * Builds audio clips and copies samples into and out of them. Both ways to create a clip end in
 * the overload that takes samples, which checks channels, rate and whole frames before the
 * constructor runs. GetData and SetData share one ring walk, so reads and writes wrap past the
 * clip's end in the same way.
 */
#include <algorithm>

#include "engine/audio/clip.h"
#include "engine/core/assert.h"

namespace lk {

// The frame count comes from data_, which is already filled because it is declared before
// samples_: 6 floats in stereo make 3 frames.
AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(data)),
      samples_(int(data_.size() / size_t(channels))),
      channels_(channels),
      frequency_(frequency) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int samples, int channels, int frequency) {
    LK_ASSERT(samples >= 0, "AudioClip::Create: a negative length");
    return Create(std::move(name), std::vector<float>(size_t(std::max(samples, 0)) * size_t(channels)),
                  channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency) {
    LK_ASSERT((channels == 1 || channels == 2), "AudioClip::Create: clips are mono or stereo");
    LK_ASSERT(frequency > 0, "AudioClip::Create: the frequency is frames per second, above 0");
    LK_ASSERT(interleaved.size() % size_t(channels) == 0, "AudioClip::Create: a partial frame");
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(interleaved), channels, frequency));
}

namespace {

// Visits the ring [offset, offset + count) of a clip of `length` floats in at most two runs.
template <class Fn>
void ForEachRun(size_t offset, size_t count, size_t length, Fn fn) {
    // With length 10, offset 8 and count 5, fn gets (8, 0, 2) and then (0, 2, 3). The length must
    // not be 0 because of the modulo; both callers ensure this, since an empty clip has no valid
    // offset.
    size_t done = 0;
    while (done < count) {
        const size_t at = (offset + done) % length;
        const size_t run = std::min(count - done, length - at);
        fn(at, done, run);
        done += run;
    }
}

}  // namespace

bool AudioClip::GetData(std::span<float> out, int offset) const {
    if (offset < 0 || offset >= samples_)
        return false;
    ForEachRun(size_t(offset) * size_t(channels_), out.size(), data_.size(),
               [&](size_t at, size_t done, size_t run) {
                   std::copy_n(data_.begin() + long(at), run, out.begin() + long(done));
               });
    return true;
}

bool AudioClip::SetData(std::span<const float> in, int offset) {
    if (offset < 0 || offset >= samples_)
        return false;
    ForEachRun(size_t(offset) * size_t(channels_), in.size(), data_.size(),
               [&](size_t at, size_t done, size_t run) {
                   std::copy_n(in.begin() + long(done), run, data_.begin() + long(at));
               });
    return true;
}

}  // namespace lk
