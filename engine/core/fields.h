#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace lk {

class Behaviour;
class SceneObject;
class FieldVisitor;

/// Editor fields are loaded from content and dumped; state fields are only dumped.
enum class FieldKind { Editor, State };

/// A reference to a behaviour of a known type, as the loader and dumps see it.
struct ComponentRefField {
    Handle& handle;
    std::string_view typeName;
    Behaviour* (*findOn)(SceneObject&);  // the referenced type on that object, or null
};

/// A list of references to behaviours of one type.
struct ComponentRefListField {
    std::string_view typeName;
    Behaviour* (*findOn)(SceneObject&);
    size_t (*size)(void* list);
    void (*resize)(void* list, size_t n);
    Handle& (*at)(void* list, size_t i);
    void* list;
};

/// A content file (sound, template, controller, texture...) named by its path under content/.
/// The asset system loads it with the loader registered for T when the scene loads.
/// T names itself for errors and dumps with `static constexpr std::string_view kAssetTypeName`.
template <class T>
struct Asset {
    using element_type = T;
    std::string path;
    std::shared_ptr<T> data;
    T* get() const { return data.get(); }
    T* operator->() const { return data.get(); }
    explicit operator bool() const { return data != nullptr; }
};

/// Type-erased view of an Asset<T> field.
struct AssetField {
    std::string& path;
    std::shared_ptr<void>& data;  // aliases Asset<T>::data through a cast helper
    std::string_view typeName;
    const void* typeKey;  // identifies T for the asset loaders
};

/// A list of content files of one type (the sounds of a row of buttons), by index.
struct AssetListField {
    std::string_view typeName;
    const void* typeKey;
    size_t (*size)(void* list);
    void (*resize)(void* list, size_t n);
    std::string& (*path)(void* list, size_t i);
    void (*setData)(void* list, size_t i, std::shared_ptr<void> data);
    void* list;
};

/// An enumeration that content names by word: `names[i]` is the value i. Made by Choice().
struct ChoiceField {
    void* value;
    int (*get)(const void* value);
    void (*set)(void* value, int index);
    std::span<const std::string_view> names;
};

/// A field holding one of `names`: `v.Editor("rolloffMode", Choice(rolloffMode, kRolloffNames))`.
/// Content writes the name; a number or another word is an error listing the names.
template <class E>
ChoiceField Choice(E& value, std::span<const std::string_view> names) {
    static_assert(std::is_enum_v<E> || std::is_integral_v<E>);
    return {&value, [](const void* v) { return static_cast<int>(*static_cast<const E*>(v)); },
            [](void* v, int i) { *static_cast<E*>(v) = static_cast<E>(i); }, names};
}

/// A set of layers (bit n: layer n) that content writes as a list of layer names, such as
/// `obstacleMask: [Default, Obstacle]`. Made by LayerMaskOf().
struct LayerMaskField {
    uint32_t& bits;
};
inline LayerMaskField LayerMaskOf(uint32_t& bits) {
    return {bits};
}
inline LayerMaskField LayerMaskOf(int& bits) {
    return {reinterpret_cast<uint32_t&>(bits)};  // the same bits, read unsigned
}

/// A list of plain records (a layout's placements, say), each visited through its own
/// `void Reflect(FieldVisitor&)`. Content writes it as a list of maps; a record holds values and
/// content files, never references to objects (the loader refuses those). Dumps show each record
/// as an object.
struct RecordListField {
    size_t (*size)(void* list);
    void (*resize)(void* list, size_t n);
    void (*reflectAt)(void* list, size_t i, FieldVisitor& visitor);
    void* list;
};

/// One list of fields per behaviour class drives the scene loader, --dump and generic tests.
/// Visit every field with Editor() or State(); the visitor reads or writes through the reference.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T>
    void Editor(std::string_view name, T& value) {
        Dispatch(name, FieldKind::Editor, value);
    }
    template <class T>
    void State(std::string_view name, T& value) {
        Dispatch(name, FieldKind::State, value);
    }
    void Editor(std::string_view name, ChoiceField value) { Field(name, FieldKind::Editor, value); }
    void State(std::string_view name, ChoiceField value) { Field(name, FieldKind::State, value); }
    void Editor(std::string_view name, LayerMaskField value) { Field(name, FieldKind::Editor, value); }
    void State(std::string_view name, LayerMaskField value) { Field(name, FieldKind::State, value); }

protected:
    virtual void Field(std::string_view name, FieldKind kind, bool& v) = 0;
    virtual void Field(std::string_view name, FieldKind kind, int& v) = 0;
    virtual void Field(std::string_view name, FieldKind kind, float& v) = 0;
    virtual void Field(std::string_view name, FieldKind kind, std::string& v) = 0;
    virtual void Field(std::string_view name, FieldKind kind, Vec2& v) = 0;
    virtual void Field(std::string_view name, FieldKind kind, Vec3& v) = 0;
    virtual void Field(std::string_view name, FieldKind kind, Quat& v) = 0;
    virtual void Field(std::string_view name, FieldKind kind, Color& v) = 0;
    virtual void Field(std::string_view name, FieldKind kind, std::vector<int>& v) = 0;
    virtual void Field(std::string_view name, FieldKind kind, std::vector<float>& v) = 0;
    virtual void Field(std::string_view name, FieldKind kind, std::vector<std::string>& v) = 0;
    virtual void Field(std::string_view name, FieldKind kind, Ref<SceneObject>& v) = 0;
    virtual void Field(std::string_view name, FieldKind kind, std::vector<Ref<SceneObject>>& v) = 0;
    virtual void Field(std::string_view name, FieldKind kind, ComponentRefField v) = 0;
    virtual void Field(std::string_view name, FieldKind kind, ComponentRefListField v) = 0;
    virtual void Field(std::string_view name, FieldKind kind, AssetField v) = 0;
    virtual void Field(std::string_view name, FieldKind kind, AssetListField v) = 0;
    // A visitor that has no use for the names sees the number underneath.
    virtual void Field(std::string_view name, FieldKind kind, ChoiceField v) {
        int index = v.get(v.value);
        Field(name, kind, index);
        v.set(v.value, index);
    }
    virtual void Field(std::string_view name, FieldKind kind, LayerMaskField v) {
        Field(name, kind, reinterpret_cast<int&>(v.bits));
    }
    virtual void Field(std::string_view name, FieldKind kind, RecordListField v) = 0;

private:
    template <class T>
    void Dispatch(std::string_view name, FieldKind kind, T& value);
};

template <class T>
const void* AssetTypeKey() {
    static const char key = 0;
    return &key;
}

}  // namespace lk
