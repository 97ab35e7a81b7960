// Controller files: parameters, then layers of states with their clips, transitions and state
// machine behaviours (docs/animation.md).
#include "engine/animation/behaviour_fields.h"
#include "engine/core/content_reader.h"

namespace lk {
namespace {

// The checks stop at the first that fails. The mode goes through a local int, and c.mode is set
// only once every key has been read, by the comma expression that then yields true.
bool ReadCondition(ContentReader& r, const YAML::Node& n, TransitionCondition& c) {
    int mode = int(c.mode);
    c.line = ContentReader::LineOf(n);
    return r.Map(n, "a condition", {"parameter", "mode", "threshold"}) &&
           r.Require(n, "parameter", c.parameter) &&
           r.ReadChoice(n, "mode", {"greater", "less", "equals", "notEquals", "if", "ifNot"}, mode) &&
           r.Read(n, "threshold", c.threshold) && ((c.mode = ConditionMode(mode)), true);
}

bool ReadTransition(ContentReader& r, const YAML::Node& n, AnimatorTransition& t) {
    // Seeded with the struct's own value because unit is written back below whether or not
    // ReadChoice changed it.
    int unit = int(t.durationUnit);
    t.line = ContentReader::LineOf(n);
    if (!r.Map(n, "a transition",
               {"to", "conditions", "hasExitTime", "exitTime", "duration", "durationUnit", "offset",
                "canTransitionToSelf"}) ||
        !r.Require(n, "to", t.to) || !r.Read(n, "hasExitTime", t.hasExitTime) ||
        !r.Read(n, "exitTime", t.exitTime) || !r.Read(n, "duration", t.duration) ||
        !r.ReadChoice(n, "durationUnit", {"normalized", "seconds"}, unit) || !r.Read(n, "offset", t.offset) ||
        !r.Read(n, "canTransitionToSelf", t.canTransitionToSelf) || !r.List(n["conditions"], "'conditions'"))
        return false;
    // The number is cast straight to the enum, so the order of the names given to ReadChoice must
    // match DurationUnit; the same goes for condition modes and parameter types.
    t.durationUnit = DurationUnit(unit);
    // Each element is filled in place through the reference emplace_back returns. A half-read one
    // stays in the list on failure, and false travels up until ReadController gives up the whole
    // file.
    for (const YAML::Node& c : n["conditions"])
        if (!ReadCondition(r, c, t.conditions.emplace_back()))
            return false;
    return true;
}

// Reads both a state's own transitions and a layer's anyStateTransitions. File order is kept, and
// it matters: ChooseTransition takes the first one that holds.
bool ReadTransitions(ContentReader& r, const YAML::Node& list, std::vector<AnimatorTransition>& out) {
    if (!r.List(list, "transitions"))
        return false;
    for (const YAML::Node& n : list)
        if (!ReadTransition(r, n, out.emplace_back()))
            return false;
    return true;
}

bool ReadState(ContentReader& r, AssetStore& store, const YAML::Node& n, AnimatorState& s) {
    s.line = ContentReader::LineOf(n);
    if (!r.Map(n, "a state", {"name", "clip", "speed", "loop", "tag", "transitions", "behaviours"}) ||
        !r.Require(n, "name", s.name) || !r.Read(n, "clip", s.clipPath) || !r.Read(n, "speed", s.speed) ||
        !r.Read(n, "loop", s.loop) || !r.Read(n, "tag", s.tag) ||
        !ReadTransitions(r, n["transitions"], s.transitions) || !r.List(n["behaviours"], "'behaviours'"))
        return false;
    // The state's name, clip path and transitions are in s by now, but its clip is loaded only
    // further down, so a behaviour's reader cannot rely on s.clip.
    for (const YAML::Node& b : n["behaviours"])
        if (!anim::ReadStateBehaviour(r, b, s))
            return false;
    // A state may do without a clip: s.clip stays empty, and CycleSeconds then counts one second
    // as its cycle.
    if (s.clipPath.empty())
        return true;
    std::string error;
    s.clip = store.Load<AnimationClip>(s.clipPath, error);
    return s.clip || r.Fail(n["clip"], "clip '" + s.clipPath + "': " + error);
}

bool ReadLayer(ContentReader& r, AssetStore& store, const YAML::Node& n, AnimatorLayer& layer) {
    layer.line = ContentReader::LineOf(n);
    if (!r.Map(n, "a layer", {"name", "weight", "entry", "states", "anyStateTransitions"}) ||
        !r.Read(n, "name", layer.name) || !r.Read(n, "weight", layer.weight) ||
        !r.Read(n, "entry", layer.entry) || !r.List(n["states"], "'states'") ||
        !ReadTransitions(r, n["anyStateTransitions"], layer.anyStateTransitions))
        return false;
    for (const YAML::Node& s : n["states"])
        if (!ReadState(r, store, s, layer.states.emplace_back()))
            return false;
    return true;
}

bool ReadParameter(ContentReader& r, const YAML::Node& n, AnimatorParameter& p) {
    int type = int(p.type);
    p.line = ContentReader::LineOf(n);
    if (!r.Map(n, "a parameter", {"name", "type", "default"}) || !r.Require(n, "name", p.name) ||
        !r.ReadChoice(n, "type", {"float", "int", "bool", "trigger"}, type))
        return false;
    p.type = ParameterType(type);
    // The type picks the member that the default is read into, so it has to be known first.
    switch (p.type) {
        case ParameterType::Float:
            return r.Read(n, "default", p.defaultValue.f);
        case ParameterType::Int:
            return r.Read(n, "default", p.defaultValue.i);
        case ParameterType::Bool:
            return r.Read(n, "default", p.defaultValue.b);
        case ParameterType::Trigger:
            // Only the key's presence is tested, so even a default of false is refused.
            return !n["default"] || r.Fail(n["default"], "a trigger starts unset");
    }
    return false;
}

bool ReadController(ContentReader& r, AssetStore& store, const YAML::Node& root, AnimationController& c) {
    if (!r.Map(root, "a controller file", {"parameters", "layers"}) ||
        !r.List(root["parameters"], "'parameters'") || !r.List(root["layers"], "'layers'"))
        return false;
    for (const YAML::Node& n : root["parameters"])
        if (!ReadParameter(r, n, c.parameters.emplace_back()))
            return false;
    for (const YAML::Node& n : root["layers"])
        if (!ReadLayer(r, store, n, c.layers.emplace_back()))
            return false;
    // Prepare runs once everything is in, since a transition may name a state listed further down.
    // The readers above neither check such names nor fill the toIndex, entryIndex and
    // parameterIndex that StateMachine uses.
    int line = 0;
    std::string problem;
    return c.Prepare(line, problem) || r.FailAt(line, problem);
}

}  // namespace

// Each call fills a new controller. The callback is handed no store, so the lambda captures it for
// the states that load clips.
std::shared_ptr<AnimationController> LoadAnimationController(AssetStore& store, const std::string& path,
                                                             std::string& error) {
    return LoadContentFile(store, path, error, std::make_shared<AnimationController>(),
                           [&](ContentReader& r, const YAML::Node& root, AnimationController& c) {
                               return ReadController(r, store, root, c);
                           });
}

}  // namespace lk
