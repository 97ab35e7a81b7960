#pragma once
// Small measurements on rendered audio, shared by the audio tests.
#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "engine/audio/clip.h"

namespace lk::test {

/// Energy (sum of squares) of one channel of interleaved stereo over frames [first, last).
inline double ChannelEnergy(std::span<const float> stereo, int channel, size_t first, size_t last) {
    double sum = 0;
    for (size_t f = first; f < last && 2 * f + 1 < stereo.size(); ++f)
        sum += double(stereo[2 * f + size_t(channel)]) * stereo[2 * f + size_t(channel)];
    return sum;
}

/// Root mean square of a mono signal.
inline double Rms(std::span<const float> mono) {
    double sum = 0;
    for (float v : mono)
        sum += double(v) * v;
    return std::sqrt(sum / double(mono.size()));
}

/// Root mean square of one channel over frames [first, last).
inline double ChannelRms(std::span<const float> stereo, int channel, size_t first, size_t last) {
    return std::sqrt(ChannelEnergy(stereo, channel, first, last) / double(last - first));
}

/// Frames (of one channel) whose magnitude is above `threshold`.
inline size_t CountSounding(std::span<const float> stereo, int channel, float threshold = 1e-6f) {
    size_t n = 0;
    for (size_t f = 0; 2 * f + 1 < stereo.size(); ++f)
        n += std::abs(stereo[2 * f + size_t(channel)]) > threshold ? 1 : 0;
    return n;
}

/// Upward zero crossings: one per cycle of a periodic signal.
inline int UpwardCrossings(std::span<const float> mono) {
    int n = 0;
    for (size_t i = 1; i < mono.size(); ++i)
        n += (mono[i - 1] < 0 && mono[i] >= 0) ? 1 : 0;
    return n;
}

/// A mono clip holding one value throughout: rendered, it shows exactly when and how loud it plays.
inline std::shared_ptr<AudioClip> ConstantClip(float value, float seconds, int frequency = 48000) {
    return AudioClip::Create("constant", std::vector<float>(size_t(seconds * float(frequency)), value), 1,
                             frequency);
}

/// A mono sine clip.
inline std::shared_ptr<AudioClip> SineClip(float hz, float seconds, int frequency = 48000,
                                           float amplitude = 0.5f) {
    std::vector<float> data(size_t(seconds * float(frequency)));
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = amplitude * float(std::sin(2 * std::numbers::pi * hz * double(i) / frequency));
    return AudioClip::Create("sine", std::move(data), 1, frequency);
}

}  // namespace lk::test
