#pragma once
#include <array>
#include <string_view>

#include "engine/core/math.h"

namespace lk {

/// How a positional source fades with its distance d from the listener, between its minimum and
/// maximum distance: Logarithmic as min / d (and no further past max), Linear from 1 down to 0.
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };
inline constexpr std::array<std::string_view, 2> kRolloffNames = {"Logarithmic", "Linear"};

/// How one source sounds: an AudioSource's fields (clamped by it), and where it is, as the mixer
/// reads them each frame.
struct SourceSettings {
    float volume = 1;
    float pitch = 1;
    float panStereo = 0;
    bool loop = false;
    bool mute = false;
    bool ignoreListenerPause = false;  // goes on under the global pause (menu clicks, music)
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    Vec3 position{0};
};

}  // namespace lk
