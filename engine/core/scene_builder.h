#pragma once
// Internal to the core: turns YAML scene and template files into scene objects.
#include <yaml-cpp/yaml.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_file.h"
#include "engine/core/world.h"

namespace lk {

/// A scene file read into memory and checked for YAML syntax; building checks the rest.
struct ParsedScene {
    std::string file;
    YAML::Node root;
};

struct Template::Data {
    std::string file;
    YAML::Node object;
};

/// Builds objects from content in two phases: every object, behaviour and field first, then the
/// references, so creation (awake) can run on a complete tree. While a builder lives, the world
/// holds creation back.
class SceneBuilder {
public:
    explicit SceneBuilder(World& world);
    ~SceneBuilder();

    static bool ResolveScene(World& world, std::string_view nameOrPath, std::string& file,
                             std::string& error);
    /// "Scenes/Bazovaya" gives "Bazovaya"; a scene file gives the short form of the name the
    /// index lists it under, or its file name without the extension when it is not listed.
    static std::string ShortSceneName(World& world, std::string_view nameOrPath, const std::string& file);
    static std::shared_ptr<ParsedScene> Parse(World& world, const std::string& file, std::string& error);
    static void LoadProjectSettings(World& world, std::string& error);
    static std::shared_ptr<void> LoadTemplate(AssetStore& store, const std::string& path, std::string& error);

    bool Build(const ParsedScene& scene, std::vector<SceneObject*>& roots, std::string& error);
    SceneObject* Instantiate(const Template& templ, SceneObject* parent);

private:
    struct PendingRef;
    struct Context;
    class FieldLoader;

    bool BuildObject(const YAML::Node& node, const Context& context, SceneObject* parent, SceneObject*& out);
    bool ApplyObjectKeys(const YAML::Node& node, const Context& context, SceneObject& object,
                         bool isOverride);
    bool BuildComponents(const YAML::Node& list, const Context& context, SceneObject& object, bool merge);
    bool LoadFields(Behaviour& b, const YAML::Node& node, const Context& context);
    void ResolveReferences();
    void ForgetPending(const Handle* handle);
    bool Fail(const std::string& file, const YAML::Node& node, const std::string& message);

    World& world_;
    std::vector<PendingRef> pending_;
    std::vector<std::string> templateChain_;  // the templates being built, outermost first
    size_t objectsBuilt_ = 0;
    ContentError error_;
};

}  // namespace lk
