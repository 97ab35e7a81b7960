#pragma once
// Reading clip and controller files: typed, optional keys with the first problem kept as
// "file:line: message". Nodes are read through const references and fresh variables only,
// since assigning one yaml-cpp node to another rewrites the document.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include <yaml-cpp/yaml.h>

#include "engine/animation.h"

namespace lk::anim {

class ContentReader {
public:
    explicit ContentReader(std::string file) : file_(std::move(file)) {}

    /// Parses the file; false (with the error set) when it cannot be read or parsed.
    bool Open(YAML::Node& root);
    const std::string& File() const { return file_; }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    /// Keeps the first problem only; always returns false.
    bool Fail(const YAML::Node& at, std::string_view message);
    bool FailAt(int line, std::string_view message);
    static int LineOf(const YAML::Node& node);

    /// True when `node` is a map whose keys are all in `allowed`; otherwise fails naming them.
    bool Map(const YAML::Node& node, std::string_view what, std::initializer_list<std::string_view> allowed);
    /// True when `node` is a list (or absent: an empty list).
    bool List(const YAML::Node& node, std::string_view what);
    /// The key's value when present; `out` stays as it is when the key is absent.
    bool Read(const YAML::Node& map, const char* key, float& out);
    bool Read(const YAML::Node& map, const char* key, int& out);
    bool Read(const YAML::Node& map, const char* key, bool& out);
    bool Read(const YAML::Node& map, const char* key, std::string& out);
    /// A required text key.
    bool Require(const YAML::Node& map, const char* key, std::string& out);
    /// One of the names, stored as its index.
    bool ReadChoice(const YAML::Node& map, const char* key, std::initializer_list<std::string_view> names,
                    int& out);

    /// [x, y, z]
    bool Vector(const YAML::Node& node, Vec3& out);
    /// Euler degrees [x, y, z] or a quaternion [x, y, z, w].
    bool Rotation(const YAML::Node& node, Quat& out);
    /// A plain scalar as a bool, an int, a float or else text; a quoted one always as text.
    static MessageArg Argument(const YAML::Node& node);

private:
    template <class T>
    bool Scalar(const YAML::Node& map, const char* key, T& out, std::string_view expected);
    std::string file_;
    std::string error_;
};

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

}  // namespace lk::anim
