#pragma once
// Poses of the transforms a controller animates ("bindings"), sampled from clips and blended
// across transitions and layers, on plain data.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/animation.h"

namespace lk::anim {

class StateMachine;

enum PoseChannel : uint8_t { kPosition = 1, kRotation = 2, kScale = 4, kActive = 8 };

/// One binding's local transform and active flag; `channels` says which of them a pose sets.
struct BindingPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    bool active = true;
    uint8_t channels = 0;
};

/// Writes the state's clip at `seconds` into the bindings its tracks name.
void SampleClip(const AnimatorState& state, float seconds, std::span<BindingPose> out);
/// Lays `over` on `below` with `weight`, on the channels `over` sets; the active flag switches
/// at half weight.
void Overlay(std::span<BindingPose> below, std::span<const BindingPose> over, float weight);

/// The poses of one Animator, sized once for its controller's bindings: `rest` holds each
/// binding's transform as it was when the Animator started, the rest is scratch.
struct PoseBuffers {
    std::vector<BindingPose> rest, result, layer, sample;
    void Resize(size_t bindings);
};

/// Blends every layer of the machine into `pose.result`. A fade, or a layer of less than full
/// weight, blends from the rest pose where nothing below it animates a channel, so a partial
/// weight gives the same pose at any frame rate; `channels` tells what the playing states
/// animate, and only that is meant to be written.
void EvaluatePose(const StateMachine& machine, PoseBuffers& pose);

}  // namespace lk::anim
