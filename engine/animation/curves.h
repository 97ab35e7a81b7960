#pragma once
// Sampling keyframe lists and walking the stretch of clip time one frame covers.

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/animation.h"

namespace lk::anim {

/// The value of a non-empty key list at a clip time.
Vec3 Sample(std::span<const Vec3Key> keys, float time);
Quat Sample(std::span<const QuatKey> keys, float time);
bool Sample(std::span<const BoolKey> keys, float time);

/// A state's clip length in seconds, 1 for a state without a clip or with a still pose: the
/// unit of its normalised time.
float CycleSeconds(const AnimatorState& state);

/// Seconds into the clip at a normalised time: wrapped on a looping state, held at the ends
/// otherwise.
float ClipSeconds(const AnimatorState& state, double normalizedTime);

/// Calls fn(event) for every event whose time playback passes going from normalised time
/// `from` (included) to `to` (excluded), once per loop passed on a looping state.
template <class Fn>
void ForEachEventPassed(const AnimatorState& state, double from, double to, Fn&& fn);

/// The root's move over the stretch from..to of normalised time, in the root's own frame at
/// `from`: a looping clip adds its whole move once per loop passed.
struct RootDelta {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};
RootDelta RootMotionBetween(const AnimatorState& state, double from, double to);

// A frame's stretch covers at most this many loops of a clip; a longer one (a tiny clip at a
// huge speed) is cut short so a hitch cannot flood the event queue.
inline constexpr int kMaxLoopsPerFrame = 8;

template <class Fn>
void ForEachEventPassed(const AnimatorState& state, double from, double to, Fn&& fn) {
    if (!state.clip || state.clip->events.empty() || !(to > from))
        return;
    const AnimationClip& clip = *state.clip;
    const double length = clip.length > 0 ? clip.length : 1;
    const double firstLoop = state.loop ? std::floor(from) : 0;
    const double lastLoop = state.loop ? std::min(std::floor(to), firstLoop + kMaxLoopsPerFrame) : 0;
    for (double loop = firstLoop; loop <= lastLoop; ++loop)
        for (const ClipEvent& event : clip.events) {
            const double at = loop + (clip.length > 0 ? event.time / length : 0);
            if (at >= from && at < to)
                fn(event);
        }
}

}  // namespace lk::anim
