#pragma once
// Setting a behaviour's editor fields from its map in a content file, for the scene loader and
// the animation controllers alike.

#include <string>
#include <string_view>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "engine/core/fields.h"
#include "engine/core/layers.h"

namespace lk {

/// Reads the plain values (numbers, text, vectors, colours, lists, choices and layer masks) of
/// one behaviour's map; references and assets are errors here, for a subclass that can resolve
/// them to override. Lives for one Reflect call; the first problem goes to Error and stops the
/// rest.
class FieldReader : public FieldVisitor {
public:
    /// `layers` names the layers for masks; without it a mask is an error.
    FieldReader(const YAML::Node& node, const LayerTable* layers) : node_(node), layers_(layers) {}

    bool ok = true;
    std::vector<std::string> declared;  // the editor fields' names, for the unknown-key check

protected:
    /// Reports a problem at `at`; only the first is reported.
    virtual void Report(const YAML::Node& at, const std::string& message) = 0;
    void Error(const YAML::Node& at, const std::string& message);
    /// The field's value in the map, or an undefined node (always for a state field).
    YAML::Node Take(std::string_view name, FieldKind kind);
    bool Sequence(const YAML::Node& n);

    void Field(std::string_view name, FieldKind kind, bool& v) override { Scalar(name, kind, v); }
    void Field(std::string_view name, FieldKind kind, int& v) override { Scalar(name, kind, v); }
    void Field(std::string_view name, FieldKind kind, float& v) override { Scalar(name, kind, v); }
    void Field(std::string_view name, FieldKind kind, std::string& v) override { Scalar(name, kind, v); }
    void Field(std::string_view name, FieldKind kind, Vec2& v) override;
    void Field(std::string_view name, FieldKind kind, Vec3& v) override;
    void Field(std::string_view name, FieldKind kind, Quat& v) override;
    void Field(std::string_view name, FieldKind kind, Color& v) override;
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
    void Field(std::string_view name, FieldKind kind, ChoiceField v) override;
    void Field(std::string_view name, FieldKind kind, LayerMaskField v) override;
    void Field(std::string_view name, FieldKind kind, RecordListField v) override;

private:
    template <class T>
    void Scalar(std::string_view name, FieldKind kind, T& v);
    template <class T>
    void List(std::string_view name, FieldKind kind, std::vector<T>& v);
    bool Numbers(const YAML::Node& n, float* out, size_t minCount, size_t maxCount);
    bool CheckSize(std::string_view name, const YAML::Node& n, const float* values, size_t count);
    void NotData(std::string_view name, FieldKind kind);

    const YAML::Node& node_;
    const LayerTable* layers_;
};

}  // namespace lk
