#include <algorithm>
#include <cmath>

#include "engine/audio.h"
#include "engine/audio/mixer.h"

namespace lk {

Captions::Captions(World& world) : world_(world), audio_(world.GetService<Audio>()) {
    // Added after the mixer's own hook (made above), so it reads the voices of this frame's mix.
    world.AddPhaseHook(Phase::FrameEnd, [this](float) { Hear(world_.GetTime().unscaledDeltaTime); });
}

void Captions::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled)
        count_ = 0;
}

float Captions::Brightness(float loudness) const {
    const float threshold = std::clamp(settings_.hearingThreshold, 1e-4f, 0.999f);
    if (loudness <= threshold)
        return 0;
    // Decibels above the threshold over the threshold's distance below full gain.
    return std::min(1.0f, std::log10(loudness / threshold) / -std::log10(threshold));
}

void Captions::Hear(float realDeltaTime) {
    if (!enabled_)
        return;
    for (int i = 0; i < count_; ++i)
        captions_[size_t(i)].heard = false;
    audio_.GetMixer().ForEachHeardVoice([this](const Mixer::HeardVoice& voice) {
        if (!voice.caption.empty())
            Listen(voice.caption, voice.gain, voice.ahead, voice.spatialBlend);
    });
    Age(realDeltaTime);
}

void Captions::Listen(std::string_view key, StereoGain gain, float ahead, float spatialBlend) {
    const float loudness = std::max(gain.left, gain.right);
    if (loudness < settings_.hearingThreshold)
        return;
    Caption* caption = Find(key);
    if (!caption)
        caption = Add(key);
    if (!caption)
        return;
    // The loudest voice of a key this frame speaks for it; a new frame starts afresh.
    if (caption->heard && loudness <= caption->loudness)
        return;
    caption->loudness = loudness;
    // Balance panning keeps the near ear at full gain and fades the far one, so the ratio of the
    // two ears gives the pan back: far / near = 1 - |pan|.
    caption->pan = (gain.right - gain.left) / loudness;
    caption->ahead = ahead;
    caption->positional = spatialBlend >= 0.5f;
    caption->heard = true;
}

Captions::Caption* Captions::Find(std::string_view key) {
    for (int i = 0; i < count_; ++i)
        if (captions_[size_t(i)].key == key)
            return &captions_[size_t(i)];
    return nullptr;
}

// A new caption goes below the others; when all places are taken, the one faded furthest of those
// not heard now gives its place up, and with none such the new sound goes uncaptioned.
Captions::Caption* Captions::Add(std::string_view key) {
    if (count_ == kMaxCaptions) {
        auto* const first = captions_.begin();
        auto* const last = first + count_;
        auto* const faded = std::min_element(first, last, [](const Caption& a, const Caption& b) {
            return (a.heard ? 2.0f : a.alpha) < (b.heard ? 2.0f : b.alpha);
        });
        if (faded->heard)
            return nullptr;
        std::move(faded + 1, last, faded);
        --count_;
    }
    Caption& caption = captions_[size_t(count_++)];
    caption = Caption{};
    caption.key = Intern(key);
    return &caption;
}

std::string_view Captions::Intern(std::string_view key) {
    for (const std::string& known : keys_)
        if (known == key)
            return known;
    return keys_.emplace_back(key);
}

void Captions::Age(float realDeltaTime) {
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        Caption& caption = captions_[size_t(i)];
        caption.silentSeconds = caption.heard ? 0 : caption.silentSeconds + realDeltaTime;
        const float fading = caption.silentSeconds - settings_.holdSeconds;
        caption.alpha = fading <= 0 ? 1 : 1 - fading / std::max(settings_.fadeSeconds, 1e-3f);
        if (caption.alpha > 0)
            captions_[size_t(kept++)] = caption;
    }
    count_ = kept;
}

}  // namespace lk
