/*
 * Works out stereo gains from a source's settings and the listener, keeping no state between
 * calls. SourceGain blends a flat pan with a positional one built from PanGain and
 * DistanceAttenuation; SourceAhead separately measures front against back.
 */
#include "engine/audio/spatial.h"

#include <algorithm>

namespace lk {

float DistanceAttenuation(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance)
        return 1;
    // From 1 to 500, a distance of 250.5 gives 0.5. If the maximum is not above the minimum, the
    // distance is already past it, so the zero division is never reached.
    if (mode == AudioRolloffMode::Linear)
        return distance >= maxDistance ? 0 : (maxDistance - distance) / (maxDistance - minDistance);
    return minDistance / std::min(distance, maxDistance);
}

// A pan of 0.5 gives 0.5 on the left and 1 on the right.
StereoGain PanGain(float pan) {
    return {std::min(1.0f, 1.0f - pan), std::min(1.0f, 1.0f + pan)};
}

StereoGain SourceGain(const SourceSettings& source, const ListenerState& listener) {
    const StereoGain flat = PanGain(source.panStereo);
    StereoGain spatial{};
    if (source.spatialBlend > 0) {
        const Vec3 offset = source.position - listener.position;
        const float distance = glm::length(offset);
        // A source at the listener's own position sits in the middle of the head.
        const float pan = distance > 1e-4f ? glm::dot(offset / distance, listener.right) : 0.0f;
        const float attenuation =
            DistanceAttenuation(source.rolloffMode, distance, source.minDistance, source.maxDistance);
        spatial = PanGain(pan);
        spatial.left *= attenuation;
        spatial.right *= attenuation;
    }
    const float b = source.spatialBlend;
    return {source.volume * (flat.left + (spatial.left - flat.left) * b),
            source.volume * (flat.right + (spatial.right - flat.right) * b)};
}

float SourceAhead(const SourceSettings& source, const ListenerState& listener) {
    if (source.spatialBlend <= 0)
        return 0;
    const Vec3 offset = source.position - listener.position;
    const float distance = glm::length(offset);
    // Avoids dividing by a zero length.
    if (distance <= 1e-4f)
        return 0;
    return source.spatialBlend * glm::dot(offset / distance, listener.forward);
}

}  // namespace lk
