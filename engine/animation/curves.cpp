#include "engine/animation/curves.h"

#include <algorithm>
#include <cmath>

namespace lk::anim {
namespace {

// The keys around `time` and how far from the first to the second it lies; clamps at the ends.
template <class Key>
struct Between {
    const Key& from;
    const Key& to;
    float t;
};

template <class Key>
Between<Key> Bracket(std::span<const Key> keys, float time) {
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& key) { return t < key.time; });
    if (after == keys.begin())
        return {keys.front(), keys.front(), 0.0f};
    if (after == keys.end())
        return {keys.back(), keys.back(), 0.0f};
    const Key& before = *(after - 1);
    const float gap = after->time - before.time;
    return {before, *after, gap > 0 ? (time - before.time) / gap : 1.0f};
}

}  // namespace

Vec3 Sample(std::span<const Vec3Key> keys, float time) {
    const auto k = Bracket(keys, time);
    return glm::mix(k.from.value, k.to.value, k.t);
}

Quat Sample(std::span<const QuatKey> keys, float time) {
    const auto k = Bracket(keys, time);
    // glm::slerp takes the short way round, which is what a key list of turns expects.
    return glm::slerp(k.from.value, k.to.value, k.t);
}

bool Sample(std::span<const BoolKey> keys, float time) {
    const auto k = Bracket(keys, time);
    return k.t >= 1.0f ? k.to.value : k.from.value;
}

float CycleSeconds(const AnimatorState& state) {
    return state.clip && state.clip->length > 0 ? state.clip->length : 1.0f;
}

float ClipSeconds(const AnimatorState& state, double normalizedTime) {
    const double fraction =
        state.loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0, 1.0);
    return static_cast<float>(fraction * CycleSeconds(state));
}

namespace {

// The root's pose at a clip time, relative to the clip's start.
RootDelta RootPoseAt(const AnimationClip& clip, float seconds) {
    RootDelta pose;
    if (!clip.rootPosition.empty())
        pose.position = Sample(clip.rootPosition, seconds) - Sample(clip.rootPosition, 0);
    if (!clip.rootRotation.empty())
        pose.rotation = glm::inverse(Sample(clip.rootRotation, 0)) * Sample(clip.rootRotation, seconds);
    return pose;
}

// The move from clip time a to b (a <= b within one play), in the root's frame at a.
RootDelta RootMoveWithin(const AnimationClip& clip, float a, float b) {
    const RootDelta from = RootPoseAt(clip, a), to = RootPoseAt(clip, b);
    const Quat back = glm::inverse(from.rotation);
    return {back * (to.position - from.position), back * to.rotation};
}

void Append(RootDelta& total, const RootDelta& step) {
    total.position += total.rotation * step.position;
    total.rotation = total.rotation * step.rotation;
}

}  // namespace

RootDelta RootMotionBetween(const AnimatorState& state, double from, double to) {
    RootDelta total;
    if (!state.clip || !(to > from))
        return total;
    const AnimationClip& clip = *state.clip;
    if (clip.rootPosition.empty() && clip.rootRotation.empty())
        return total;
    if (!state.loop) {
        Append(total, RootMoveWithin(clip, ClipSeconds(state, from), ClipSeconds(state, to)));
        return total;
    }
    const float length = CycleSeconds(state);
    const double firstLoop = std::floor(from);
    const double lastLoop = std::min(std::floor(to), firstLoop + kMaxLoopsPerFrame);
    for (double loop = firstLoop; loop <= lastLoop; ++loop) {
        const double a = std::max(from, loop), b = std::min(to, loop + 1);
        if (b > a)
            Append(total, RootMoveWithin(clip, float((a - loop) * length), float((b - loop) * length)));
    }
    return total;
}

}  // namespace lk::anim
