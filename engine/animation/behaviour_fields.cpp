// State machine behaviours in controller files: a registered type and its editor fields.
#include <algorithm>

#include "engine/animation/behaviour_fields.h"

namespace lk::anim {
namespace {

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
    void Field(std::string_view name, FieldKind kind, AssetListField) override { NotData(name, kind); }
    void Field(std::string_view name, FieldKind kind, RecordListField) override {
        if (const YAML::Node n = Take(name, kind))
            r_.Fail(n, "'" + std::string(name) + "' is a list of records, which a controller cannot hold");
    }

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

}  // namespace

bool ReadStateBehaviour(ContentReader& r, const YAML::Node& n, AnimatorState& state) {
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

}  // namespace lk::anim
