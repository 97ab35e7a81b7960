#pragma once
// Small controllers and clips made in code, for tests of the playing side on plain data.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation.h"

namespace lk::test {

/// A clip that moves the transform at `path` from one position to another over `length` s.
inline std::shared_ptr<AnimationClip> MoveClip(std::string path, Vec3 from, Vec3 to, float length) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "move " + path;
    clip->length = length;
    TransformTrack& track = clip->tracks.emplace_back();
    track.path = std::move(path);
    track.position = {{0, from}, {length, to}};
    return clip;
}

inline AnimatorState MakeState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr,
                               bool loop = false) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.loop = loop;
    return s;
}

inline AnimatorTransition To(std::string state, std::vector<TransitionCondition> conditions = {}) {
    AnimatorTransition t;
    t.to = std::move(state);
    t.conditions = std::move(conditions);
    return t;
}

inline TransitionCondition When(std::string parameter, ConditionMode mode, float threshold = 0) {
    TransitionCondition c;
    c.parameter = std::move(parameter);
    c.mode = mode;
    c.threshold = threshold;
    return c;
}

inline AnimatorLayer MakeLayer(std::string name, std::vector<AnimatorState> states, float weight = 1) {
    AnimatorLayer layer;
    layer.name = std::move(name);
    layer.states = std::move(states);
    layer.weight = weight;
    return layer;
}

inline AnimatorParameter MakeParameter(std::string name, ParameterType type) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    return p;
}

/// Prepares the controller; fails the test when it does not prepare.
inline std::shared_ptr<AnimationController> Prepared(std::shared_ptr<AnimationController> c) {
    int line = 0;
    std::string error;
    EXPECT_TRUE(c->Prepare(line, error)) << error;
    return c;
}

/// One layer of the given states, prepared.
inline std::shared_ptr<AnimationController> OneLayer(std::vector<AnimatorState> states,
                                                     std::vector<AnimatorParameter> parameters = {}) {
    auto c = std::make_shared<AnimationController>();
    c->parameters = std::move(parameters);
    c->layers.push_back(MakeLayer("Base", std::move(states)));
    return Prepared(c);
}

}  // namespace lk::test
