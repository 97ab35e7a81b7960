// Checking clips and controllers, and resolving a controller's names to indices.
#include <algorithm>
#include <cmath>

#include "engine/animation.h"

namespace lk {
namespace {

// The index of the first key out of time order or outside 0..length; -1 when all are fine.
template <class Key>
long FirstMisplaced(const std::vector<Key>& keys, float length) {
    // Equal times are allowed; only a step backwards is misplaced. With length 1, times 0, 0.5,
    // 0.4 give 2. The isfinite test is needed because comparisons with NaN are false and would let
    // it through.
    for (size_t i = 0; i < keys.size(); ++i) {
        const float t = keys[i].time;
        if (!std::isfinite(t) || t < 0 || t > length || (i > 0 && t < keys[i - 1].time))
            return long(i);
    }
    return -1;
}

std::string_view ModeName(ConditionMode mode) {
    switch (mode) {
        case ConditionMode::Greater:
            return "greater";
        case ConditionMode::Less:
            return "less";
        case ConditionMode::Equals:
            return "equals";
        case ConditionMode::NotEquals:
            return "notEquals";
        case ConditionMode::If:
            return "if";
        case ConditionMode::IfNot:
            return "ifNot";
    }
    return "?";
}

// Floats take greater and less; ints take those and the two equality modes; bools take if and
// ifNot; triggers take only if. ResolveTransition refuses other pairs, so a new mode or type needs
// its case here.
bool ModeFits(ConditionMode mode, ParameterType type) {
    switch (mode) {
        case ConditionMode::Greater:
        case ConditionMode::Less:
            return type == ParameterType::Float || type == ParameterType::Int;
        case ConditionMode::Equals:
        case ConditionMode::NotEquals:
            return type == ParameterType::Int;
        case ConditionMode::If:
            return type == ParameterType::Bool || type == ParameterType::Trigger;
        case ConditionMode::IfNot:
            return type == ParameterType::Bool;
    }
    return false;
}

// Collects the first problem found, with the line of the part that has it.
struct Problems {
    int& line;
    std::string& error;
    // Returns false so that a check can fail with a single return statement. The first problem is
    // the one kept because callers stop as soon as they see false.
    bool Fail(int at, std::string message) {
        line = at;
        error = std::move(message);
        return false;
    }
};

}  // namespace

bool AnimationClip::Validate(int& line, std::string& error) const {
    Problems p{line, error};
    const std::string within = " must be in time order within 0.." + ToText(length) + " s";
    if (!std::isfinite(length) || length < 0)
        return p.Fail(0, "a clip's length must be 0 or more seconds");
    for (const TransformTrack& t : tracks)
        if (FirstMisplaced(t.position, length) >= 0 || FirstMisplaced(t.rotation, length) >= 0 ||
            FirstMisplaced(t.scale, length) >= 0 || FirstMisplaced(t.active, length) >= 0)
            return p.Fail(t.line, "the keys of track '" + t.path + "'" + within);
    if (FirstMisplaced(rootPosition, length) >= 0 || FirstMisplaced(rootRotation, length) >= 0)
        return p.Fail(0, "root motion keys" + within);
    if (const long i = FirstMisplaced(events, length); i >= 0)
        return p.Fail(events[size_t(i)].line, "events" + within);
    return true;
}

// Returns the first match. Prepare depends on that to find duplicate names.
int AnimationController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name)
            return int(i);
    return -1;
}

// A layer out of range gives -1, the same as an unknown name, so callers need only one test.
int AnimationController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || size_t(layer) >= layers.size())
        return -1;
    const auto& states = layers[size_t(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name)
            return int(i);
    return -1;
}

namespace {

bool ResolveTransition(AnimationController& c, int layer, AnimatorTransition& t, Problems& p) {
    // The target is looked up in the transition's own layer only, so a transition cannot lead into
    // another layer.
    t.toIndex = c.FindState(layer, t.to);
    if (t.toIndex < 0)
        return p.Fail(t.line, "no state '" + t.to + "' in layer '" + c.layers[size_t(layer)].name + "'");
    if (t.duration < 0 || t.exitTime < 0 || t.offset < 0)
        return p.Fail(t.line, "a transition's duration, exitTime and offset must not be negative");
    for (TransitionCondition& condition : t.conditions) {
        // The index is stored in the condition and then used for the type check, so a missing
        // parameter has to be refused first.
        condition.parameterIndex = c.FindParameter(condition.parameter);
        if (condition.parameterIndex < 0)
            return p.Fail(condition.line, "no parameter '" + condition.parameter + "'");
        if (!ModeFits(condition.mode, c.parameters[size_t(condition.parameterIndex)].type))
            return p.Fail(condition.line, "condition '" + std::string(ModeName(condition.mode)) +
                                              "' does not fit the type of parameter '" + condition.parameter +
                                              "'");
    }
    return true;
}

// Gives equal paths the same index across the whole controller. If one clip has tracks "Hip" and
// "Hip/Leg" (0 and 1), another clip's "Hip/Leg" gets 1 again. Paths are only appended, so indices
// already handed out stay valid.
int BindingOf(std::vector<std::string>& paths, const std::string& path) {
    auto it = std::find(paths.begin(), paths.end(), path);
    if (it != paths.end())
        return int(it - paths.begin());
    paths.push_back(path);
    return int(paths.size()) - 1;
}

bool PrepareState(AnimationController& c, int layer, AnimatorState& s, Problems& p) {
    if (!std::isfinite(s.speed) || s.speed < 0)
        return p.Fail(s.line, "state '" + s.name + "': speed must not be negative (make a reversed clip)");
    int clipLine = 0;
    std::string clipError;
    // A state may have no clip. The clip's own line is dropped, since it would refer to a
    // different file from the controller; the state's line is reported with the clip's message.
    if (s.clip && !s.clip->Validate(clipLine, clipError))
        return p.Fail(s.line, "clip of state '" + s.name + "': " + clipError);
    for (const auto& behaviour : s.behaviours)
        if (!behaviour)
            return p.Fail(s.line, "state '" + s.name + "' has an empty behaviour");
    // Cleared so that preparing again does not append a second set. Entry i belongs to track i of
    // the clip, and that order must be kept.
    s.trackBindings.clear();
    if (s.clip)
        for (const TransformTrack& track : s.clip->tracks)
            s.trackBindings.push_back(BindingOf(c.bindingPaths, track.path));
    for (AnimatorTransition& t : s.transitions)
        if (!ResolveTransition(c, layer, t, p))
            return false;
    return true;
}

bool PrepareLayer(AnimationController& c, int layer, Problems& p) {
    AnimatorLayer& l = c.layers[size_t(layer)];
    if (l.states.empty())
        return p.Fail(l.line, "layer '" + l.name + "' has no states");
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(l.weight >= 0 && l.weight <= 1))
        return p.Fail(l.line, "layer '" + l.name + "': weight must be 0..1");
    for (size_t i = 0; i < l.states.size(); ++i)
        if (c.FindState(layer, l.states[i].name) != int(i))
            return p.Fail(l.states[i].line,
                          "layer '" + l.name + "' has two states named '" + l.states[i].name + "'");
    // Without an entry name the layer starts in its first state, which exists because empty layers
    // were refused above.
    l.entryIndex = l.entry.empty() ? 0 : c.FindState(layer, l.entry);
    if (l.entryIndex < 0)
        return p.Fail(l.line, "layer '" + l.name + "' has no entry state '" + l.entry + "'");
    for (AnimatorState& s : l.states)
        if (!PrepareState(c, layer, s, p))
            return false;
    for (AnimatorTransition& t : l.anyStateTransitions)
        if (!ResolveTransition(c, layer, t, p))
            return false;
    return true;
}

}  // namespace

// Must be run again after names, states or clips change, since the stored indices and bindings
// come from their current contents.
bool AnimationController::Prepare(int& line, std::string& error) {
    Problems p{line, error};
    // Cleared first and set only at the very end, so a failed run leaves the controller marked as
    // not prepared, even if it was prepared before and some indices are already rewritten.
    prepared_ = false;
    bindingPaths.clear();
    // Parameters come before layers because conditions are resolved to parameter indices, which
    // needs present and distinct names. The duplicate test works as for states: the index found
    // must be the entry's own.
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name.empty() || FindParameter(parameters[i].name) != int(i))
            return p.Fail(parameters[i].line,
                          "parameter names must be present and different: '" + parameters[i].name + "'");
    if (layers.empty())
        return p.Fail(0, "a controller needs at least one layer");
    // The layers add to the same bindingPaths, so a path animated on two layers has one binding.
    for (size_t i = 0; i < layers.size(); ++i)
        if (!PrepareLayer(*this, int(i), p))
            return false;
    prepared_ = true;
    return true;
}

}  // namespace lk
