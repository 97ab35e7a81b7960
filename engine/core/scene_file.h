#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/content_file.h"

namespace lk {

class World;
class SceneObject;

/// A template (a reusable object tree) as parsed from its YAML file. Immutable and shared;
/// World::Instantiate builds a copy. Asset<Template> fields load it by path.
class Template {
public:
    static constexpr std::string_view kAssetTypeName = "Template";
    ~Template();
    const std::string& Path() const { return path_; }
    const std::string& RootName() const;

private:
    friend class SceneBuilder;
    struct Data;
    explicit Template(std::unique_ptr<Data> data, std::string path);
    std::unique_ptr<Data> data_;
    std::string path_;
};

}  // namespace lk
