/*
 * Turns a live World into one JSON text: scene and time values first, then class-wide flags, then
 * a flat list of objects. DumpSceneJson opens the document and walks the roots, and DumpObject
 * writes one object with its behaviours before recursing into its children. Each behaviour's
 * Reflect hands its fields to a DumpVisitor, which writes them to the one JsonWriter shared by the
 * whole run. Output is written strictly in call order, so a key must be followed by its value and
 * each Begin call needs its matching End.
 */
#include "engine/core/dump.h"

#include <fstream>

#include "engine/core/behaviour.h"
#include "engine/core/json_writer.h"
#include "engine/core/world.h"

namespace lk {

namespace {

// Reads n floats in a row from v, so a caller that passes &v.x relies on the members lying next to
// each other in order. With n = 0 it writes an empty list and never reads v, as happens for an
// empty vector.
void Floats(JsonWriter& w, const float* v, int n) {
    w.BeginArray();
    for (int i = 0; i < n; ++i)
        w.Number(static_cast<double>(v[i]));
    w.EndArray();
}

// Resolve returns an untyped pointer, so the cast holds only for handles that refer to a
// SceneObject. A handle that resolves to nothing becomes null, which keeps its position when the
// reference sits in a list.
void ObjectPath(JsonWriter& w, Handle h) {
    void* target = HandleTable::Resolve(h);
    if (!target)
        return w.Null();
    w.String(static_cast<SceneObject*>(target)->Path());
}

// The path written is that of the object carrying the behaviour; the behaviour's own type is not
// shown. Component references must come here and object references to ObjectPath, because each
// casts the untyped pointer differently.
void BehaviourPath(JsonWriter& w, Handle h) {
    void* target = HandleTable::Resolve(h);
    if (!target)
        return w.Null();
    w.String(static_cast<Behaviour*>(target)->Object().Path());
}

// Writes every reflected field, editor and state alike, under its declared name.
class DumpVisitor : public FieldVisitor {
public:
    DumpVisitor(JsonWriter& w, const LayerTable& layers) : w_(w), layers_(layers) {}

protected:
    void Field(std::string_view n, FieldKind, bool& v) override { Key(n), w_.Bool(v); }
    void Field(std::string_view n, FieldKind, int& v) override { Key(n), w_.Number(v); }
    void Field(std::string_view n, FieldKind, float& v) override {
        Key(n), w_.Number(static_cast<double>(v));
    }
    void Field(std::string_view n, FieldKind, std::string& v) override { Key(n), w_.String(v); }
    void Field(std::string_view n, FieldKind, Vec2& v) override { Key(n), Floats(w_, &v.x, 2); }
    void Field(std::string_view n, FieldKind, Vec3& v) override { Key(n), Floats(w_, &v.x, 3); }
    void Field(std::string_view n, FieldKind, Quat& v) override {
        Key(n);
        // Three Euler angles are written instead of the four components, matching the three-number
        // form that FieldReader accepts for a rotation.
        const Vec3 euler = EulerFromQuat(v);
        Floats(w_, &euler.x, 3);
    }
    void Field(std::string_view n, FieldKind, Color& v) override { Key(n), Floats(w_, &v.r, 4); }
    void Field(std::string_view n, FieldKind, std::vector<int>& v) override {
        Key(n);
        w_.BeginArray();
        for (int x : v)
            w_.Number(x);
        w_.EndArray();
    }
    void Field(std::string_view n, FieldKind, std::vector<float>& v) override {
        Key(n);
        Floats(w_, v.data(), static_cast<int>(v.size()));
    }
    void Field(std::string_view n, FieldKind, std::vector<std::string>& v) override {
        Key(n);
        w_.BeginArray();
        for (const auto& s : v)
            w_.String(s);
        w_.EndArray();
    }
    void Field(std::string_view n, FieldKind, Ref<SceneObject>& v) override {
        Key(n), ObjectPath(w_, v.GetHandle());
    }
    void Field(std::string_view n, FieldKind, std::vector<Ref<SceneObject>>& v) override {
        Key(n);
        w_.BeginArray();
        for (auto& r : v)
            ObjectPath(w_, r.GetHandle());
        w_.EndArray();
    }
    void Field(std::string_view n, FieldKind, ComponentRefField v) override {
        Key(n), BehaviourPath(w_, v.handle);
    }
    void Field(std::string_view n, FieldKind, ComponentRefListField v) override {
        Key(n);
        w_.BeginArray();
        // The list is type-erased: its length and items are reached through the field's function
        // pointers, which take the list back as their first argument.
        for (size_t i = 0; i < v.size(v.list); ++i)
            BehaviourPath(w_, v.at(v.list, i));
        w_.EndArray();
    }
    void Field(std::string_view n, FieldKind, AssetField v) override {
        Key(n);
        // Only the path decides what is written; whether the asset's data is loaded does not show
        // here.
        if (v.path.empty())
            w_.Null();
        else
            w_.String(v.path);
    }
    void Field(std::string_view n, FieldKind, AssetListField v) override {
        Key(n);
        w_.BeginArray();
        for (size_t i = 0; i < v.size(v.list); ++i) {
            const std::string& path = v.path(v.list, i);
            if (path.empty())
                w_.Null();
            else
                w_.String(path);
        }
        w_.EndArray();
    }

    void Field(std::string_view n, FieldKind, ChoiceField v) override {
        Key(n);
        const int index = v.get(v.value);
        // The sign is tested before the cast, since -1 would turn into a huge size_t. With three
        // names, index 1 writes names[1], while 3 or -1 is written as the plain number.
        if (index >= 0 && size_t(index) < v.names.size())
            w_.String(v.names[size_t(index)]);
        else
            w_.Number(index);  // a value set in code outside the names
    }

    void Field(std::string_view n, FieldKind, RecordListField v) override {
        Key(n);
        w_.BeginArray();
        for (size_t i = 0; i < v.size(v.list); ++i) {
            w_.BeginObject();
            // A fresh visitor over the same writer puts the record's fields inside the object just
            // opened, so a record may itself hold a list of records.
            DumpVisitor record(w_, layers_);
            v.reflectAt(v.list, i, record);
            w_.EndObject();
        }
        w_.EndArray();
    }

    // As content writes it, so a dumped value can be pasted back: Everything, or the layers' names.
    void Field(std::string_view n, FieldKind, LayerMaskField v) override {
        Key(n);
        if (v.bits == kAllLayers)
            return w_.String("Everything");
        // This check runs before the array is opened, because the result is either one number or a
        // list, never a mix. Bits 5 means layers 0 and 2: if both have names they are listed, but
        // if layer 2 has none the number 5 is written. A mask of 0 passes and gives an empty list.
        for (int layer = 0; layer < 32; ++layer)
            if ((v.bits >> layer & 1u) && layers_.LayerToName(layer).empty())
                return w_.Number(static_cast<double>(v.bits));  // a layer without a name: the bits
        w_.BeginArray();
        for (int layer = 0; layer < 32; ++layer)
            if (v.bits >> layer & 1u)
                w_.String(layers_.LayerToName(layer));
        w_.EndArray();
    }

private:
    void Key(std::string_view n) { w_.Key(n); }
    JsonWriter& w_;
    const LayerTable& layers_;
};

void DumpObject(JsonWriter& w, const SceneObject& o, const LayerTable& layers) {
    w.BeginObject();
    w.Key("path"), w.String(o.Path());
    w.Key("name"), w.String(o.Name());
    w.Key("tag"), w.String(o.Tag());
    w.Key("layer"), w.String(layers.LayerToName(o.Layer()));
    w.Key("active"), w.Bool(o.ActiveSelf());
    w.Key("activeInHierarchy"), w.Bool(o.ActiveInHierarchy());
    const Vec3 p = o.Position(), r = o.EulerAngles();
    w.Key("position"), Floats(w, &p.x, 3);
    w.Key("rotation"), Floats(w, &r.x, 3);
    w.Key("behaviours");
    w.BeginArray();
    for (const auto& b : o.Behaviours()) {
        if (b->IsDestroyed())
            continue;
        w.BeginObject();
        w.Key("type"), w.String(b->TypeName());
        w.Key("enabled"), w.Bool(b->Enabled());
        w.Key("fields");
        w.BeginObject();
        // The visitor adds keys to the "fields" object opened just above, so Reflect must run
        // before the first of the two EndObject calls below.
        DumpVisitor visitor(w, layers);
        b->Reflect(visitor);
        w.EndObject();
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    // Children are written after the parent's object is closed, so they follow it in the same flat
    // array and only "path" shows the nesting. Skipping a destroyed child skips everything below
    // it too.
    for (const SceneObject* c : o.Children())
        if (!c->IsDestroyed())
            DumpObject(w, *c, layers);
}

// The flags one class keeps for all its instances (paused, hidden, levers pulled), by class.
void DumpClassWide(JsonWriter& w, const LayerTable& layers) {
    w.BeginObject();
    // The callback runs once per class the registry reports, and its reflect argument takes the
    // same kind of visitor as a behaviour's Reflect, so class-wide fields are formatted exactly
    // like instance fields.
    BehaviourRegistry::ForEachClassWide([&](std::string_view type, auto reflect) {
        w.Key(type);
        w.BeginObject();
        DumpVisitor visitor(w, layers);
        reflect(visitor);
        w.EndObject();
    });
    w.EndObject();
}

}  // namespace

std::string DumpSceneJson(const World& world) {
    JsonWriter w;
    w.BeginObject();
    w.Key("scene"), w.String(world.ActiveScene().path);
    w.Key("sceneName"), w.String(world.ActiveScene().name);
    w.Key("frame"), w.Number(static_cast<double>(world.GetTime().frameCount));
    w.Key("time"), w.Number(world.GetTime().time);
    w.Key("realTime"), w.Number(world.GetTime().unscaledTime);
    w.Key("timeScale"), w.Number(static_cast<double>(world.GetTime().timeScale));
    w.Key("classWide"), DumpClassWide(w, const_cast<World&>(world).Layers());
    w.Key("objects");
    w.BeginArray();
    for (const SceneObject* root : world.Roots())
        if (!root->IsDestroyed())
            DumpObject(w, *root, const_cast<World&>(world).Layers());
    w.EndArray();
    w.EndObject();
    return w.Text();
}

bool WriteSceneDump(const World& world, const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    out << DumpSceneJson(world) << '\n';
    // A failed open leaves the stream in an error state that the insertion does not clear, so this
    // one test also reports a file that could not be opened.
    return static_cast<bool>(out);
}

}  // namespace lk
