#pragma once
#include "engine/audio/source_settings.h"
#include "engine/core/math.h"

namespace lk {

/// Where the sources are heard from, and the global volume and pause.
struct ListenerState {
    bool present = true;  // without a listener nothing is heard
    Vec3 position{0};
    Vec3 right = kRight;
    Vec3 forward = kForward;  // not heard (stereo has no front), only told: captions' direction cues
    float volume = 1;
    bool paused = false;
};

/// Gains of the left and right output channels.
struct StereoGain {
    float left = 0;
    float right = 0;
};

/// The roll-off factor at `distance` (see AudioRolloffMode).
float DistanceAttenuation(AudioRolloffMode mode, float distance, float minDistance, float maxDistance);

/// Balance panning: the far side fades linearly to silence while the near side stays at full gain,
/// so a centred sound plays at full level in both channels.
StereoGain PanGain(float pan);

/// How loud the source is in each ear: its flat part panned by panStereo, its positional part
/// attenuated by distance and panned by direction, blended by spatialBlend, times its volume.
StereoGain SourceGain(const SourceSettings& source, const ListenerState& listener);

/// How far in front of the listener the source is: the cosine of its angle from the listener's
/// forward axis (1 straight ahead, -1 straight behind), times spatialBlend; 0 for a flat sound and
/// for one at the listener's own position.
float SourceAhead(const SourceSettings& source, const ListenerState& listener);

}  // namespace lk
