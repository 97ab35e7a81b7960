/*
 * Fills a behaviour's fields from a YAML map, one Field call per reflected field. Each overload
 * asks Take for the node, leaves the field alone when the node is undefined, and otherwise
 * converts and checks the value. Problems go through Error, which clears ok; from then on Take
 * returns undefined nodes, so the remaining fields pass through untouched. A caller therefore
 * looks at ok after Reflect, and at declared for the names that were asked for.
 */
#include "engine/core/field_reader.h"

#include "engine/core/content_reader.h"

namespace lk {

namespace {

// A size, a radius or a height below zero has no shape: Bullet and Recast take it as garbage. The
// names are the engine's convention for such fields.
bool IsSize(std::string_view name) {
    // The match is case-sensitive and by whole name or suffix: "radius" and "cellSize" count,
    // "minHeight" does not.
    return name == "size" || name == "radius" || name == "height" || name.ends_with("Size") ||
           name.ends_with("Radius");
}

}  // namespace

// Zero passes and the first negative value is reported, so [2, -1, 3] fails on -1. Fields with
// other names return true without their values being looked at.
bool FieldReader::CheckSize(std::string_view name, const YAML::Node& n, const float* values, size_t count) {
    if (!IsSize(name))
        return true;
    for (size_t i = 0; i < count; ++i)
        if (values[i] < 0) {
            Error(n, "'" + std::string(name) + "' is a size: 0 or more, not " + ToText(values[i]));
            return false;
        }
    return true;
}

void FieldReader::Error(const YAML::Node& at, const std::string& message) {
    // Later errors are dropped here, so Report runs at most once per reader as long as ok is
    // changed nowhere else.
    if (ok)
        Report(at, message);
    ok = false;
}

YAML::Node FieldReader::Take(std::string_view name, FieldKind kind) {
    // State fields are never loaded; a lookup of a key no file has yields an undefined node.
    if (kind != FieldKind::Editor || !ok)
        return node_["\x01"];
    // The name is recorded before the lookup, so a field absent from the map still counts as
    // known. Nothing is added once ok is false, so the list is complete only after a run without
    // errors.
    declared.emplace_back(name);
    return node_[std::string(name)];
}

bool FieldReader::Sequence(const YAML::Node& n) {
    if (n.IsSequence())
        return true;
    Error(n, "expected a list");
    return false;
}

template <class T>
void FieldReader::Scalar(std::string_view name, FieldKind kind, T& v) {
    const YAML::Node n = Take(name, kind);
    // Work is done on a copy, and v is assigned only after both the conversion and the size check
    // succeed; a missing key or a bad value leaves v as it was.
    T value = v;
    if (!n)
        return;
    if (!ContentReader::Convert(n, value))
        return Error(n, "'" + std::string(name) + "' has a value of the wrong type" +
                            (std::is_floating_point_v<T> ? " (a finite number)" : ""));
    // Numbers alone are checked for size; bool is excluded by hand because the language counts it
    // as arithmetic. The float copy serves only the check, so an int is stored unchanged.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        const float asFloat = float(value);
        if (!CheckSize(name, n, &asFloat, 1))
            return;
    }
    v = value;
}

template <class T>
void FieldReader::List(std::string_view name, FieldKind kind, std::vector<T>& v) {
    const YAML::Node n = Take(name, kind);
    if (!n || !Sequence(n))
        return;
    // The content's list replaces whatever v held, rather than adding to it, and an empty list
    // empties the field.
    v.assign(n.size(), T{});
    for (size_t i = 0; i < n.size(); ++i)
        if (!ContentReader::Convert(n[i], v[i]))
            return Error(n[i], "list item of the wrong type");
}

// The header's inline fields call these; an optimised build may inline them here and emit no
// copy for the other files that include the header, so each type they use is made here once.
template void FieldReader::Scalar(std::string_view, FieldKind, bool&);
template void FieldReader::Scalar(std::string_view, FieldKind, int&);
template void FieldReader::Scalar(std::string_view, FieldKind, float&);
template void FieldReader::Scalar(std::string_view, FieldKind, std::string&);
template void FieldReader::List(std::string_view, FieldKind, std::vector<int>&);
template void FieldReader::List(std::string_view, FieldKind, std::vector<float>&);
template void FieldReader::List(std::string_view, FieldKind, std::vector<std::string>&);

// The caller's out must have room for maxCount floats, and only n.size() of them are written.
// Equal limits give "a list of 2 numbers" in the message; limits 3 and 4 give "3 or 4".
bool FieldReader::Numbers(const YAML::Node& n, float* out, size_t minCount, size_t maxCount) {
    if (!n.IsSequence() || n.size() < minCount || n.size() > maxCount) {
        Error(n, Format("expected a list of {0} numbers",
                        minCount == maxCount ? ToText(int(minCount))
                                             : Format("{0} or {1}", int(minCount), int(maxCount))));
        return false;
    }
    for (size_t i = 0; i < n.size(); ++i)
        if (!ContentReader::Convert(n[i], out[i])) {
            Error(n[i], "expected a finite number");
            return false;
        }
    return true;
}

void FieldReader::Field(std::string_view name, FieldKind kind, Vec2& v) {
    if (const YAML::Node n = Take(name, kind); n && Numbers(n, &v.x, 2, 2))
        CheckSize(name, n, &v.x, 2);
}

void FieldReader::Field(std::string_view name, FieldKind kind, Vec3& v) {
    if (const YAML::Node n = Take(name, kind); n && Numbers(n, &v.x, 3, 3))
        CheckSize(name, n, &v.x, 3);
}

void FieldReader::Field(std::string_view name, FieldKind kind, Quat& v) {
    const YAML::Node n = Take(name, kind);
    float values[4] = {0, 0, 0, 1};
    if (!n || !Numbers(n, values, 3, 4))
        return;
    // Three numbers are Euler angles; four are x, y, z, w. The Quat constructor takes w first,
    // hence values[3] in front. Normalizing lets content give any scale: [0, 0, 0, 2] becomes x,
    // y, z = 0 and w = 1.
    v = n.size() == 3 ? QuatFromEuler({values[0], values[1], values[2]})
                      : glm::normalize(Quat(values[3], values[0], values[1], values[2]));
}

void FieldReader::Field(std::string_view name, FieldKind kind, Color& v) {
    const YAML::Node n = Take(name, kind);
    if (!n)
        return;
    // A temporary ContentReader does the parsing, and its message is passed to Error so that the
    // first-problem rule and ok apply here as well.
    ContentReader colour("");
    if (!colour.Colour(n, v))
        Error(n, colour.ErrorDetail().message);
}

void FieldReader::Field(std::string_view name, FieldKind kind, ChoiceField v) {
    const YAML::Node n = Take(name, kind);
    if (!n)
        return;
    // A list or map gives an empty word, which also drops the "not ..." part of the message. The
    // comparison is on text, so a number in the content matches only if a name is spelled that
    // way.
    const std::string word = n.IsScalar() ? n.Scalar() : std::string();
    for (size_t i = 0; i < v.names.size(); ++i)
        if (v.names[i] == word)
            return v.set(v.value, int(i));
    std::string known;
    for (std::string_view choice : v.names)
        known += (known.empty() ? "" : ", ") + std::string(choice);
    Error(n,
          "'" + std::string(name) + "' takes one of " + known + (word.empty() ? "" : ", not '" + word + "'"));
}

void FieldReader::Field(std::string_view name, FieldKind kind, LayerMaskField v) {
    const YAML::Node n = Take(name, kind);
    if (!n)
        return;
    if (!layers_)
        return Error(n, "'" + std::string(name) + "' names layers, which only a scene can hold");
    if (n.IsScalar() && n.Scalar() == "Everything") {
        v.bits = kAllLayers;
        return;
    }
    if (!n.IsSequence())
        return Error(n, "'" + std::string(name) +
                            "' takes a list of layer names, such as [Default, Obstacle], or Everything");
    // Bits are gathered in a local, so an unknown name leaves the field's mask unchanged. Layers 0
    // and 3 give 1 | 8 = 9, a repeated name changes nothing, and an empty list gives 0.
    uint32_t bits = 0;
    for (const YAML::Node& item : n) {
        const int layer = item.IsScalar() ? layers_->NameToLayer(item.Scalar()) : -1;
        if (layer < 0) {
            // The named layers are collected only on this error path, to go with the unknown name
            // in the message.
            std::vector<std::string> names;
            for (int i = 0; i < 32; ++i)
                if (!layers_->LayerToName(i).empty())
                    names.emplace_back(layers_->LayerToName(i));
            return Error(item, UnknownName("layer", item.IsScalar() ? item.Scalar() : "", names));
        }
        bits |= 1u << layer;
    }
    v.bits = bits;
}

void FieldReader::Field(std::string_view name, FieldKind kind, RecordListField) {
    // Only a key that is present is an error; Take still records the name when it is absent.
    if (const YAML::Node n = Take(name, kind))
        Error(n, "'" + std::string(name) + "' is a list of records, which this file cannot hold");
}

// Shared by the reference and asset overloads in the header; a subclass that can resolve such
// fields overrides those overloads, and this is then not reached.
void FieldReader::NotData(std::string_view name, FieldKind kind) {
    if (const YAML::Node n = Take(name, kind))
        Error(n, "'" + std::string(name) + "' refers to an object or an asset, which this file cannot hold");
}

}  // namespace lk
