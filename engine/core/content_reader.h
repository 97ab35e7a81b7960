#pragma once
// The one reader of YAML content (scenes, templates, clips, controllers, sound recipes, the ads
// settings and script): it parses a file, refuses what no content should hold, and keeps the
// first problem as "file:line: message". Nodes are read through const references and fresh
// variables only, since assigning one yaml-cpp node to another rewrites the document.

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/content_file.h"
#include "engine/core/format.h"

namespace lk {

/// One content file being read. Owned by the code reading it, for the duration of the read; not
/// for per-frame use (it allocates freely).
///
/// Open and Parse refuse, with the line: a second document, a key twice in one map, text that is
/// not UTF-8, and a document that expands (through aliases) to far more nodes than its size
/// allows, so a small hostile file cannot make the game build millions of objects.
class ContentReader {
public:
    explicit ContentReader(std::string file) : file_(std::move(file)) {}

    /// Reads and parses the file; false (with the error set) when it cannot be read or parsed.
    bool Open(YAML::Node& root);
    /// Parses `text` as if it were the file's contents.
    bool Parse(std::string_view text, YAML::Node& root);
    const std::string& File() const { return file_; }
    bool Failed() const { return !error_.message.empty(); }
    /// The first problem as "file:line: message", or "".
    std::string Error() const { return Failed() ? error_.ToString() : std::string(); }
    const ContentError& ErrorDetail() const { return error_; }
    /// Keeps the first problem only; always returns false.
    bool Fail(const YAML::Node& at, std::string_view message);
    bool FailAt(int line, std::string_view message);
    static int LineOf(const YAML::Node& node);

    /// True when `node` is a map whose keys are all in `allowed`; otherwise fails naming them.
    bool Map(const YAML::Node& node, std::string_view what, std::initializer_list<std::string_view> allowed);
    /// Like Map, but an absent or empty node is an empty map.
    bool Keys(const YAML::Node& node, std::string_view what, std::initializer_list<std::string_view> allowed);
    /// True when `node` is a list (or absent: an empty list).
    bool List(const YAML::Node& node, std::string_view what);
    /// The key's value when present; `out` stays as it is when the key is absent. Numbers are
    /// finite: .nan or .inf would spread through the simulation.
    bool Read(const YAML::Node& map, const char* key, float& out);
    bool Read(const YAML::Node& map, const char* key, int& out);
    bool Read(const YAML::Node& map, const char* key, bool& out);
    bool Read(const YAML::Node& map, const char* key, std::string& out);
    /// An optional number within [min, max] (a whole one for an integer `T`).
    template <class T>
    bool Number(const YAML::Node& map, const char* key, T& value, double min, double max);
    /// A required text key.
    bool Require(const YAML::Node& map, const char* key, std::string& out);
    /// One of the names, stored as its index.
    bool ReadChoice(const YAML::Node& map, const char* key, std::initializer_list<std::string_view> names,
                    int& out);

    /// [x, y, z]
    bool Vector(const YAML::Node& node, Vec3& out);
    /// Euler degrees [x, y, z] or a quaternion [x, y, z, w].
    bool Rotation(const YAML::Node& node, Quat& out);
    /// [r, g, b], [r, g, b, a], "#rrggbb" or "#rrggbbaa".
    bool Colour(const YAML::Node& node, Color& out);
    /// A plain scalar as a bool, an int, a float or else text; a quoted one always as text.
    static MessageArg Argument(const YAML::Node& node);

    /// A scalar as a value of T: false when it is not one (or, for a float, not finite).
    template <class T>
    static bool Convert(const YAML::Node& node, T& out);
    static bool ConvertNumber(const YAML::Node& node, double& out);

private:
    template <class T>
    bool Scalar(const YAML::Node& map, const char* key, T& out, std::string_view expected);
    bool Check(const YAML::Node& root, size_t textSize);
    std::string file_;
    ContentError error_;
};

/// "; did you mean 'x'?" when x, one of `known`, is a plausible typo of `name`; else "".
std::string DidYouMean(std::string_view name, std::span<const std::string> known);
std::string DidYouMean(std::string_view name, std::initializer_list<std::string_view> known);
/// "unknown <what> 'name' (known: a, b, c)", with DidYouMean's suggestion after it.
std::string UnknownName(std::string_view what, std::string_view name, std::span<const std::string> known);
std::string UnknownName(std::string_view what, std::string_view name,
                        std::initializer_list<std::string_view> known);
/// "a, b, c" ("none" for an empty list).
std::string JoinNames(std::span<const std::string> names);

/// Reads the content file at `path` into `asset` with read(reader, root, asset): the asset, or
/// null with "file:line: message" in `error`.
template <class T, class Read>
std::shared_ptr<T> LoadContentFile(AssetStore& store, const std::string& path, std::string& error,
                                   std::shared_ptr<T> asset, Read&& read) {
    ContentReader reader(store.FullPath(path));
    YAML::Node root;
    if (reader.Open(root) && read(reader, root, *asset))
        return asset;
    error = reader.Error();
    return nullptr;
}

template <class T>
bool ContentReader::Convert(const YAML::Node& node, T& out) {
    if (!node.IsScalar())
        return false;
    if constexpr (std::is_same_v<T, std::string>) {
        out = node.Scalar();
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        double v = 0;
        if (!ConvertNumber(node, v) || !(std::abs(v) <= double(std::numeric_limits<T>::max())))
            return false;
        out = T(v);
        return true;
    } else {
        return YAML::convert<T>::decode(node, out);
    }
}

template <class T>
bool ContentReader::Number(const YAML::Node& map, const char* key, T& value, double min, double max) {
    const YAML::Node node = map.IsDefined() && map.IsMap() ? map[key] : YAML::Node(YAML::NodeType::Undefined);
    if (!node.IsDefined())
        return true;
    double v = 0;
    if (!ConvertNumber(node, v))
        return Fail(node, std::string("'") + key + "' must be a number");
    if (!(v >= min && v <= max))
        return Fail(node, Format("'{0}' must lie in {1}..{2}, not {3}", key, ToText(min), ToText(max),
                                 node.Scalar()));
    if constexpr (std::numeric_limits<T>::is_integer) {
        if (v != double(T(v)))
            return Fail(node, std::string("'") + key + "' must be a whole number");
    }
    value = T(v);
    return true;
}

}  // namespace lk
