/*
 * Turns what a StateMachine is playing into one local pose per binding. EvaluatePose starts from
 * the rest pose and works up through the layers: it samples the current state, and during a fade
 * the destination, blends them in a buffer for the layer, then lays that on the result. SampleClip
 * marks in the channel bits what a clip sets, and Overlay changes only marked channels. All four
 * buffers must have the same size, and the rest pose must be filled in beforehand.
 */
#include "engine/animation/pose.h"

#include "engine/animation/curves.h"
#include "engine/animation/state_machine.h"

namespace lk::anim {

void SampleClip(const AnimatorState& state, float seconds, std::span<BindingPose> out) {
    if (!state.clip)
        return;
    const std::vector<TransformTrack>& tracks = state.clip->tracks;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const TransformTrack& track = tracks[i];
        // trackBindings runs parallel to the clip's tracks, and each index must lie within out;
        // nothing here checks it.
        BindingPose& pose = out[size_t(state.trackBindings[i])];
        if (!track.position.empty()) {
            pose.position = Sample(track.position, seconds);
            pose.channels |= kPosition;
        }
        if (!track.rotation.empty()) {
            pose.rotation = Sample(track.rotation, seconds);
            pose.channels |= kRotation;
        }
        if (!track.scale.empty()) {
            pose.scale = Sample(track.scale, seconds);
            pose.channels |= kScale;
        }
        if (!track.active.empty()) {
            pose.active = Sample(track.active, seconds);
            pose.channels |= kActive;
        }
    }
}

void Overlay(std::span<BindingPose> below, std::span<const BindingPose> over, float weight) {
    // Most overlays are at full weight: a plain copy spares the slerp's trigonometry.
    const bool full = weight >= 1;
    for (size_t i = 0; i < below.size(); ++i) {
        const BindingPose& o = over[i];
        BindingPose& b = below[i];
        if (o.channels & kPosition)
            b.position = full ? o.position : glm::mix(b.position, o.position, weight);
        if (o.channels & kRotation)
            b.rotation = full ? o.rotation : glm::slerp(b.rotation, o.rotation, weight);
        if (o.channels & kScale)
            b.scale = full ? o.scale : glm::mix(b.scale, o.scale, weight);
        if ((o.channels & kActive) && weight >= 0.5f)
            b.active = o.active;
        // Joined at any weight, so the active flag counts as animated even below half weight,
        // where its value stays as it was.
        b.channels |= o.channels;
    }
}

void PoseBuffers::Resize(size_t bindings) {
    rest.resize(bindings);
    result.resize(bindings);
    layer.resize(bindings);
    sample.resize(bindings);
}

namespace {

void SampleInto(const AnimatorState& state, double normalizedTime, std::vector<BindingPose>& sample) {
    // Clearing the bits is enough: values left from an earlier sample are not read while their bit
    // is unset.
    for (BindingPose& p : sample)
        p.channels = 0;
    SampleClip(state, ClipSeconds(state, normalizedTime), sample);
}

}  // namespace

void EvaluatePose(const StateMachine& machine, PoseBuffers& pose) {
    const AnimationController& controller = machine.Controller();
    pose.result = pose.rest;  // same size: copies without allocating
    for (size_t l = 0; l < controller.layers.size(); ++l) {
        const int layer = int(l);
        const float layerWeight = l == 0 ? 1.0f : controller.layers[l].weight;
        if (layerWeight <= 0)
            continue;
        const LayerPlayback& p = machine.Layer(layer);
        pose.layer = pose.result;  // same size: copies without allocating
        for (BindingPose& b : pose.layer)
            b.channels = 0;
        SampleInto(machine.State(layer, p.state), p.time, pose.sample);
        Overlay(pose.layer, pose.sample, 1);
        // The destination goes over the source already in the layer, so a channel that only the
        // source sets keeps its full value throughout the fade.
        if (p.next >= 0) {
            SampleInto(machine.State(layer, p.next), p.nextTime, pose.sample);
            Overlay(pose.layer, pose.sample, machine.FadeWeight(layer));
        }
        Overlay(pose.result, pose.layer, layerWeight);
    }
}

}  // namespace lk::anim
