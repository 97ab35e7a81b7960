#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

/// Sound samples in memory: `Samples()` frames of `Channels()` (1 or 2) interleaved floats at
/// `Frequency()` frames per second. Shared through std::shared_ptr: assets from content/ are
/// loaded once by the AssetStore (WAV, OGG and FLAC files through libsndfile, or sound recipes
/// under content/sounds/*.yaml synthesised when loaded; "sounds/step.yaml#2" is the recipe's
/// third variant); clips made in code and recordings are written with SetData. A clip may carry a
/// caption key (a recipe's `caption`), which the Captions service shows while it is heard.
/// Frame thread only.
class AudioClip {
public:
    static constexpr std::string_view kAssetTypeName = "AudioClip";

    /// A silent clip; channels is 1 or 2, frequency > 0.
    static std::shared_ptr<AudioClip> Create(std::string name, int samples, int channels, int frequency);
    /// A clip holding `interleaved` (its size a multiple of channels).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency);

    const std::string& Name() const { return name_; }
    int Samples() const { return samples_; }  // frames: samples per channel
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    float Length() const { return frequency_ > 0 ? float(samples_) / float(frequency_) : 0.0f; }
    std::span<const float> Data() const { return data_; }
    /// The caption shown while the clip is heard ("" for none), unless its source has its own.
    const std::string& CaptionKey() const { return captionKey_; }
    void SetCaptionKey(std::string key) { captionKey_ = std::move(key); }

    /// Copies out.size() / Channels() frames starting at frame `offset`, wrapping past the end to
    /// the start as a recording's ring does. False (and nothing copied) for an offset outside the clip.
    bool GetData(std::span<float> out, int offset) const;
    /// Writes frames the same way; false for an offset outside the clip.
    bool SetData(std::span<const float> in, int offset);

private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);
    std::string name_;
    std::string captionKey_;
    std::vector<float> data_;
    int samples_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
};

/// Writes a clip as 16-bit WAV or FLAC, or as Ogg Vorbis, by the file's extension; false with
/// `error` when it cannot. For tools that render recipes to listen to them, and for tests.
bool SaveAudioClip(const AudioClip& clip, const std::string& path, std::string& error);

}  // namespace lk
