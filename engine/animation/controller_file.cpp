// Controller files: parameters, then layers of states with their clips, transitions and state
// machine behaviours (docs/animation.md).
#include "engine/animation/content_reader.h"

namespace lk {
namespace {

using anim::ContentReader;

// Sets a state machine behaviour's editor fields from its map in the controller file. Values
// are plain data: a controller is shared by every scene that plays it, so it can hold no
// references to objects and no assets.
class BehaviourFieldLoader : public FieldVisitor {
public:
    BehaviourFieldLoader(ContentReader& reader, const YAML::Node& node) : r_(reader), node_(node) {}
    std::vector<std::string> declared;

protected:
    void Field(std::string_view name, FieldKind kind, bool& v) override { Scalar(name, kind, v); }
    void Field(std::string_view name, FieldKind kind, int& v) override { Scalar(name, kind, v); }
    void Field(std::string_view name, FieldKind kind, float& v) override { Scalar(name, kind, v); }
    void Field(std::string_view name, FieldKind kind, std::string& v) override { Scalar(name, kind, v); }
    void Field(std::string_view name, FieldKind kind, Vec2& v) override {
        if (const YAML::Node n = Take(name, kind))
            Numbers(n, &v.x, 2, 2, "expected [x, y]");
    }
    void Field(std::string_view name, FieldKind kind, Vec3& v) override {
        if (const YAML::Node n = Take(name, kind))
            r_.Vector(n, v);
    }
    void Field(std::string_view name, FieldKind kind, Quat& v) override {
        if (const YAML::Node n = Take(name, kind))
            r_.Rotation(n, v);
    }
    void Field(std::string_view name, FieldKind kind, Color& v) override {
        if (const YAML::Node n = Take(name, kind))
            Numbers(n, &v.r, 3, 4, "expected [r, g, b] or [r, g, b, a]");
    }
    void Field(std::string_view name, FieldKind kind, std::vector<int>& v) override { List(name, kind, v); }
    void Field(std::string_view name, FieldKind kind, std::vector<float>& v) override { List(name, kind, v); }
    void Field(std::string_view name, FieldKind kind, std::vector<std::string>& v) override {
        List(name, kind, v);
    }
    void Field(std::string_view name, FieldKind kind, Ref<SceneObject>&) override { NotData(name, kind); }
    void Field(std::string_view name, FieldKind kind, std::vector<Ref<SceneObject>>&) override {
        NotData(name, kind);
    }
    void Field(std::string_view name, FieldKind kind, ComponentRefField) override { NotData(name, kind); }
    void Field(std::string_view name, FieldKind kind, ComponentRefListField) override { NotData(name, kind); }
    void Field(std::string_view name, FieldKind kind, AssetField) override { NotData(name, kind); }

private:
    YAML::Node Take(std::string_view name, FieldKind kind) {
        if (kind != FieldKind::Editor)
            return node_["\x01"];  // state fields are never loaded
        declared.emplace_back(name);
        return node_[std::string(name)];
    }
    template <class T>
    void Scalar(std::string_view name, FieldKind kind, T& v) {
        const YAML::Node n = Take(name, kind);
        if (!n)
            return;
        if (!n.IsScalar() || !Convert(n, v))
            r_.Fail(n, "'" + std::string(name) + "' has a value of the wrong type");
    }
    template <class T>
    void List(std::string_view name, FieldKind kind, std::vector<T>& v) {
        const YAML::Node n = Take(name, kind);
        if (!n)
            return;
        if (!n.IsSequence())
            return (void)r_.Fail(n, "'" + std::string(name) + "' takes a list");
        v.assign(n.size(), T{});
        for (size_t i = 0; i < n.size(); ++i)
            if (!n[i].IsScalar() || !Convert(n[i], v[i]))
                return (void)r_.Fail(n[i], "list item of the wrong type");
    }
    template <class T>
    static bool Convert(const YAML::Node& n, T& v) {
        try {
            v = n.as<T>();
            return true;
        } catch (const YAML::Exception&) {
            return false;
        }
    }
    void Numbers(const YAML::Node& n, float* out, size_t minCount, size_t maxCount,
                 std::string_view expected) {
        if (!n.IsSequence() || n.size() < minCount || n.size() > maxCount)
            return (void)r_.Fail(n, expected);
        for (size_t i = 0; i < n.size(); ++i)
            if (!n[i].IsScalar() || !Convert(n[i], out[i]))
                return (void)r_.Fail(n[i], "expected a number");
    }
    void NotData(std::string_view name, FieldKind kind) {
        if (const YAML::Node n = Take(name, kind))
            r_.Fail(n, "'" + std::string(name) +
                           "' refers to an object or an asset, which a controller cannot hold");
    }
    ContentReader& r_;
    const YAML::Node& node_;
};

bool ReadBehaviour(ContentReader& r, const YAML::Node& n, AnimatorState& state) {
    std::string type;
    if (!n.IsMap())
        return r.Fail(n, "a state behaviour must be a map");
    if (!r.Require(n, "type", type))
        return false;
    std::unique_ptr<StateMachineBehaviour> behaviour = StateMachineBehaviourRegistry::Create(type);
    if (!behaviour) {
        std::string names;
        for (const std::string& name : StateMachineBehaviourRegistry::Names())
            names += (names.empty() ? "" : ", ") + name;
        return r.Fail(n["type"], "unknown state machine behaviour '" + type + "' (known: " + names + ")");
    }
    BehaviourFieldLoader loader(r, n);
    behaviour->Reflect(loader);
    for (const auto& entry : n) {
        const std::string key = entry.first.Scalar();
        if (key == "type" ||
            std::find(loader.declared.begin(), loader.declared.end(), key) != loader.declared.end())
            continue;
        std::string names;
        for (const std::string& name : loader.declared)
            names += (names.empty() ? "" : ", ") + name;
        return r.Fail(entry.first, "unknown field '" + key + "' on " + type + " (fields: " + names + ")");
    }
    state.behaviours.push_back(std::move(behaviour));
    return !r.Failed();
}

bool ReadCondition(ContentReader& r, const YAML::Node& n, TransitionCondition& c) {
    int mode = int(c.mode);
    c.line = ContentReader::LineOf(n);
    return r.Map(n, "a condition", {"parameter", "mode", "threshold"}) &&
           r.Require(n, "parameter", c.parameter) &&
           r.ReadChoice(n, "mode", {"greater", "less", "equals", "notEquals", "if", "ifNot"}, mode) &&
           r.Read(n, "threshold", c.threshold) && ((c.mode = ConditionMode(mode)), true);
}

bool ReadTransition(ContentReader& r, const YAML::Node& n, AnimatorTransition& t) {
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
    t.durationUnit = DurationUnit(unit);
    for (const YAML::Node& c : n["conditions"])
        if (!ReadCondition(r, c, t.conditions.emplace_back()))
            return false;
    return true;
}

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
    for (const YAML::Node& b : n["behaviours"])
        if (!ReadBehaviour(r, b, s))
            return false;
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
    switch (p.type) {
        case ParameterType::Float:
            return r.Read(n, "default", p.defaultValue.f);
        case ParameterType::Int:
            return r.Read(n, "default", p.defaultValue.i);
        case ParameterType::Bool:
            return r.Read(n, "default", p.defaultValue.b);
        case ParameterType::Trigger:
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
    int line = 0;
    std::string problem;
    return c.Prepare(line, problem) || r.FailAt(line, problem);
}

}  // namespace

std::shared_ptr<AnimationController> LoadAnimationController(AssetStore& store, const std::string& path,
                                                             std::string& error) {
    return anim::LoadContentFile(store, path, error, std::make_shared<AnimationController>(),
                                 [&](ContentReader& r, const YAML::Node& root, AnimationController& c) {
                                     return ReadController(r, store, root, c);
                                 });
}

}  // namespace lk
