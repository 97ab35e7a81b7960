/*
 * Finds, reads and checks scene, template and project YAML, and builds live objects from it. Build
 * and Instantiate both go through BuildObject, which creates a plain object or, for a node with a
 * 'template' key, first builds the template's object and then lays the node's own keys over it.
 * ApplyObjectKeys sets the object's values, then its components, then goes down into its children
 * by calling BuildObject again. References met on the way are queued in pending_, and
 * ResolveReferences turns their paths into handles once the last object stands. Build failures
 * travel up as a false return, with the message and its place kept in error_.
 */
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>
#include <type_traits>

#include "engine/core/behaviour.h"
#include "engine/core/content_reader.h"
#include "engine/core/field_reader.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_builder.h"

namespace lk {

Template::Template(std::unique_ptr<Data> data, std::string path)
    : data_(std::move(data)), path_(std::move(path)) {}
// Defined here because deleting Data through its unique_ptr needs the complete type, which comes
// from scene_builder.h.
Template::~Template() = default;

// The function returns a reference, so the empty name is a static that outlives the call.
const std::string& Template::RootName() const {
    static const std::string none;
    return data_ ? data_->object["name"].Scalar() : none;
}

namespace {

int LineOf(const YAML::Node& node) {
    return node.Mark().line >= 0 ? node.Mark().line + 1 : 0;
}

// Touches `error` only on failure, so a caller can pass a fresh ContentError and read it just when
// this returns false.
bool ReadFile(const std::string& path, YAML::Node& out, ContentError& error) {
    ContentReader reader(path);
    if (reader.Open(out))
        return true;
    error = reader.ErrorDetail();
    return false;
}

}  // namespace

// Checks only the outer shape; the object's own keys are checked each time BuildObject builds it.
// The template keeps `path` as it was asked for, which the self-containment check compares, while
// Data keeps the full path for messages.
std::shared_ptr<void> SceneBuilder::LoadTemplate(AssetStore& store, const std::string& path,
                                                 std::string& error) {
    auto data = std::make_unique<Template::Data>();
    data->file = store.FullPath(path);
    YAML::Node root;
    ContentError ce;
    if (!ReadFile(data->file, root, ce)) {
        error = ce.ToString();
        return nullptr;
    }
    if (!root.IsMap() || !root["object"] || !root["object"].IsMap()) {
        error =
            ContentError{data->file, LineOf(root), "a template holds one object under 'object:'"}.ToString();
        return nullptr;
    }
    data->object = root["object"];
    // The pointer is made as a shared_ptr<Template> before it turns into shared_ptr<void>, so its
    // deleter still destroys a Template.
    return std::shared_ptr<Template>(new Template(std::move(data), path));
}

namespace {
// Template loading lives with the builder, so registering here keeps it linked wherever scenes are.
[[maybe_unused]] const bool kTemplateLoaderRegistered = [] {
    AssetStore::RegisterLoader<Template>(SceneBuilder::LoadTemplate);
    return true;
}();
}  // namespace

// --- references, resolved once the whole tree exists ---------------------------------------------

struct SceneBuilder::PendingRef {
    // Points into the field of a live behaviour. The entry must leave the queue before that
    // storage is resized or freed, which is what ForgetPending is for.
    Handle* handle;
    Behaviour* (*findOn)(SceneObject&);  // null: the reference is to the object itself
    std::string path;
    SceneObject* templateRoot;  // relative paths start here first
    std::string file;
    int line;
};

// What a node needs to know about where it was written. ApplyObjectKeys works on a copy, so what
// it changes reaches the object's own components and children but not its siblings.
struct SceneBuilder::Context {
    std::string file;
    bool inTemplate = false;
    // Null in a scene file, and in a template until its first object exists.
    SceneObject* templateRoot = nullptr;
    bool sceneryOnly = false;  // inside a scenery instance: the game's behaviours are left out
};

// --- field loading ---------------------------------------------------------------------------------

class SceneBuilder::FieldLoader : public FieldReader {
public:
    FieldLoader(SceneBuilder& builder, const YAML::Node& node, const Context& context)
        : FieldReader(node, &builder.world_.Layers()), builder_(builder), context_(context) {}

protected:
    using FieldReader::Field;
    // Readers of nested records report here too, straight to the builder, so only their `ok` flag
    // has to be handed back to the outer reader.
    void Report(const YAML::Node& at, const std::string& message) override {
        builder_.Fail(context_.file, at, message);
    }
    // A missing key leaves the handle as it was, so an instance that doesn't mention the field
    // keeps the reference its template queued.
    void Field(std::string_view name, FieldKind kind, Ref<SceneObject>& v) override {
        if (const YAML::Node n = Take(name, kind))
            Reference(n, &v.MutableHandle(), nullptr);
    }
    void Field(std::string_view name, FieldKind kind, std::vector<Ref<SceneObject>>& v) override {
        const YAML::Node n = Take(name, kind);
        if (!n || !Sequence(n))
            return;
        // Must come before the assign: entries queued for the old elements are found by address,
        // and the assign may free or reuse those addresses.
        for (auto& r : v)
            builder_.ForgetPending(&r.MutableHandle());
        // The list gets its full size before any address is queued. Growing it one element at a
        // time could move the storage and leave earlier entries pointing at freed memory.
        v.assign(n.size(), {});
        for (size_t i = 0; i < n.size(); ++i)
            Reference(n[i], &v[i].MutableHandle(), nullptr);
    }
    void Field(std::string_view name, FieldKind kind, ComponentRefField v) override {
        if (const YAML::Node n = Take(name, kind))
            Reference(n, &v.handle, v.findOn);
    }
    void Field(std::string_view name, FieldKind kind, ComponentRefListField v) override {
        const YAML::Node n = Take(name, kind);
        if (!n || !Sequence(n))
            return;
        // Same order as for object lists: forget the old addresses, resize once, then queue the
        // new ones. The list's real type is hidden, so its elements are reached through the
        // field's own functions.
        for (size_t i = 0; i < v.size(v.list); ++i)
            builder_.ForgetPending(&v.at(v.list, i));
        v.resize(v.list, n.size());
        for (size_t i = 0; i < n.size(); ++i)
            Reference(n[i], &v.at(v.list, i), v.findOn);
    }
    void Field(std::string_view name, FieldKind kind, AssetField v) override {
        const YAML::Node n = Take(name, kind);
        if (!n || n.IsNull())
            return;
        if (!n.IsScalar()) {
            Error(n, "expected the path of a " + std::string(v.typeName) + " asset");
            return;
        }
        v.path = n.Scalar();
        if (v.path.empty())
            return;
        std::string error;
        // Assets load at once, unlike references, because they don't depend on the object tree.
        // The type key tells the store which kind of asset is expected at this path.
        v.data = builder_.world_.Assets().LoadErased(v.typeKey, v.path, error);
        if (!v.data)
            Error(n, error);
    }
    // An empty entry (null or "") leaves its place in the list without a file.
    void Field(std::string_view name, FieldKind kind, AssetListField v) override {
        const YAML::Node n = Take(name, kind);
        if (!n || !Sequence(n))
            return;
        v.resize(v.list, n.size());
        for (size_t i = 0; i < n.size(); ++i) {
            if (n[i].IsNull())
                continue;
            if (!n[i].IsScalar()) {
                Error(n[i], "expected the path of a " + std::string(v.typeName) + " asset");
                return;
            }
            std::string& path = v.path(v.list, i);
            path = n[i].Scalar();
            if (path.empty())
                continue;
            std::string error;
            std::shared_ptr<void> data = builder_.world_.Assets().LoadErased(v.typeKey, path, error);
            if (!data) {
                Error(n[i], error);
                return;
            }
            v.setData(v.list, i, std::move(data));
        }
    }

    // Each map is read by a loader of its own, so a record's unknown key is named with its line.
    void Field(std::string_view name, FieldKind kind, RecordListField v) override {
        const YAML::Node n = Take(name, kind);
        if (!n || !Sequence(n))
            return;
        v.resize(v.list, 0);  // every record starts from its defaults, not from a template's list
        v.resize(v.list, n.size());
        // Stops at the first bad record; the builder keeps only the first message anyway.
        for (size_t i = 0; i < n.size() && ok; ++i) {
            const YAML::Node element = n[i];  // the record's loader holds it by reference
            if (!element.IsMap())
                return Error(element, "expected a map of the record's fields");
            FieldLoader record(builder_, element, context_);
            // Makes Reference refuse object paths in this record.
            record.inRecord_ = true;
            v.reflectAt(v.list, i, record);
            if (!record.ok)
                ok = false;
            // Runs after reflectAt because `declared` is complete only when the record has offered
            // its fields. A key that is not among them is reported at the key's own line.
            for (const auto& entry : element) {
                const std::string key = entry.first.Scalar();
                if (ok &&
                    std::find(record.declared.begin(), record.declared.end(), key) == record.declared.end())
                    Error(entry.first,
                          Format("unknown field '{0}' in a record of '{1}' (fields: {2}){3}", key, name,
                                 JoinNames(record.declared), DidYouMean(key, record.declared)));
            }
        }
    }

private:
    // Queues the path with the file and line it came from, since the node is no longer at hand
    // when the path is resolved. A null entry queues nothing.
    void Reference(const YAML::Node& n, Handle* handle, Behaviour* (*findOn)(SceneObject&)) {
        if (n.IsNull())
            return;
        // A reference waits for the whole tree, and a record's storage may move before then.
        if (inRecord_)
            return Error(n, "a record holds values and content files, not references to objects");
        if (!n.IsScalar())
            return Error(n, "expected the path of an object");
        // Entries are resolved in queue order. An instance's override is queued after the
        // template's entry for the same handle, so when both are found the override is written
        // last and wins.
        builder_.pending_.push_back(
            {handle, findOn, n.Scalar(), context_.templateRoot, context_.file, LineOf(n)});
    }

    SceneBuilder& builder_;
    // Held by reference, so a loader must not outlive the context it was given; LoadFields keeps
    // it as a local for one behaviour.
    const Context& context_;
    bool inRecord_ = false;
};

// --- the builder -----------------------------------------------------------------------------------

SceneBuilder::SceneBuilder(World& world) : world_(world) {
    // A count and not a flag, so that builders can overlap: when an inner one ends, the outer one
    // still holds creation back.
    ++world_.buildDepth_;
}
SceneBuilder::~SceneBuilder() {
    --world_.buildDepth_;
}

// Keeps the first message, which was raised nearest to the cause, and drops later ones. The result
// is false in both cases, so callers can write `return Fail(...)`.
bool SceneBuilder::Fail(const std::string& file, const YAML::Node& node, const std::string& message) {
    if (error_.message.empty())
        error_ = {file, LineOf(node), message};
    return false;
}

// A name ending in .yaml is a path; anything else is looked up in scenes.yaml, which is read again
// at each call. A path is checked for existence here, but a file listed in the index is not.
bool SceneBuilder::ResolveScene(World& world, std::string_view nameOrPath, std::string& file,
                                std::string& error) {
    namespace fs = std::filesystem;
    const std::string name(nameOrPath);
    if (name.ends_with(".yaml")) {
        // The path is tried as given first, which for a relative one means from the working
        // directory, and then under the asset root.
        file = fs::exists(name) ? name : world.Assets().FullPath(name);
        if (fs::exists(file))
            return true;
        error = "scene file '" + name + "' does not exist";
        return false;
    }
    const std::string index = world.Assets().FullPath("scenes.yaml");
    YAML::Node root;
    ContentError ce;
    if (!ReadFile(index, root, ce)) {
        error = ce.ToString();
        return false;
    }
    if (root.IsMap() && root[name] && root[name].IsScalar()) {
        file = world.Assets().FullPath(root[name].Scalar());
        return true;
    }
    error = "unknown scene '" + name + "' (not in " + index + ")";
    return false;
}

// A name without .yaml is taken as the index name and only cut: in "Maps/Yard" the last slash is
// at 4, so the result starts at 5 and is "Yard". For "maps/yard.yaml" the start is the stem
// "yard", replaced by the index name if the file is listed.
std::string SceneBuilder::ShortSceneName(World& world, std::string_view nameOrPath, const std::string& file) {
    namespace fs = std::filesystem;
    std::string listedAs(nameOrPath);
    if (listedAs.ends_with(".yaml")) {
        // A file listed in the index is known by the name it is listed under.
        listedAs = fs::path(file).stem().string();
        YAML::Node root;
        ContentError ignored;
        std::error_code ec;
        // An unreadable index is no error here; the file's stem stays. fs::equivalent matches
        // different spellings of one file, and with `ec` a missing file counts as no match and
        // doesn't throw. If several names list the file, the last one read wins.
        if (ReadFile(world.Assets().FullPath("scenes.yaml"), root, ignored) && root.IsMap())
            for (const auto& entry : root)
                if (entry.second.IsScalar() &&
                    fs::equivalent(world.Assets().FullPath(entry.second.Scalar()), file, ec))
                    listedAs = entry.first.Scalar();
    }
    const size_t slash = listedAs.rfind('/');
    return slash == std::string::npos ? listedAs : listedAs.substr(slash + 1);
}

std::shared_ptr<ParsedScene> SceneBuilder::Parse(World&, const std::string& file, std::string& error) {
    auto scene = std::make_shared<ParsedScene>();
    scene->file = file;
    ContentError ce;
    if (!ReadFile(file, scene->root, ce)) {
        error = ce.ToString();
        return nullptr;
    }
    // An empty 'objects' list passes and builds a scene without roots.
    if (!scene->root.IsMap() || !scene->root["objects"] || !scene->root["objects"].IsSequence()) {
        error = ContentError{file, LineOf(scene->root), "a scene holds a list of objects under 'objects:'"}
                    .ToString();
        return nullptr;
    }
    return scene;
}

// The file is optional: without it the layer table and `error` stay as they are. Settings are
// applied while they are read, so after an error those before the bad entry remain in force.
void SceneBuilder::LoadProjectSettings(World& world, std::string& error) {
    const std::string file = world.Assets().FullPath("project.yaml");
    if (!std::filesystem::exists(file))
        return;
    YAML::Node root;
    ContentError ce;
    if (!ReadFile(file, root, ce)) {
        error = ce.ToString();
        return;
    }
    LayerTable& layers = world.Layers();
    auto fail = [&](const YAML::Node& n, const std::string& m) {
        error = ContentError{file, LineOf(n), m}.ToString();
    };
    for (const auto& entry : root["layers"]) {
        // Stays -1 when the key is not a number, so one range test reports both cases: "walls"
        // fails as -1, "32" as too high, and "31" is the last index accepted.
        int index = -1;
        try {
            index = entry.first.as<int>();
        } catch (const YAML::Exception&) {
        }
        if (index < 0 || index > 31)
            return fail(entry.first, "layer indices run from 0 to 31");
        layers.SetLayerName(index, entry.second.Scalar());
    }
    for (const auto& tag : root["tags"])
        layers.AddTag(tag.Scalar());
    // Read after the layers, because pairs are given by name and the names must be in the table by
    // now.
    for (const auto& pair : root["ignoreCollisions"]) {
        // A list of any length but 2 gives -1 for both, so a wrong count and an unknown name end
        // in the same error.
        const int a = pair.size() == 2 ? layers.NameToLayer(pair[0].Scalar()) : -1;
        const int b = pair.size() == 2 ? layers.NameToLayer(pair[1].Scalar()) : -1;
        if (a < 0 || b < 0)
            return fail(pair, "expected a pair of layer names");
        layers.SetCollides(a, b, false);
    }
}

bool SceneBuilder::Build(const ParsedScene& scene, std::vector<SceneObject*>& roots, std::string& error) {
    const Context context{scene.file, false, nullptr};
    for (const YAML::Node& node : scene.root["objects"]) {
        SceneObject* object = nullptr;
        const bool built = BuildObject(node, context, nullptr, object);
        // Handed over even when its build failed, so on a false return `roots` still holds each
        // root that was created, the unfinished one included.
        if (object)
            roots.push_back(object);
        if (!built) {
            error = error_.ToString();
            return false;
        }
    }
    ResolveReferences();
    return true;
}

// All or nothing for the caller: on failure the error is logged, a partly built object is sent for
// destruction and null is returned.
SceneObject* SceneBuilder::Instantiate(const Template& templ, SceneObject* parent) {
    const Context context{templ.data_->file, true, nullptr};
    SceneObject* object = nullptr;
    // The template itself opens the chain, so one that names itself further down is caught at the
    // first repeat.
    templateChain_.push_back(templ.Path());
    const bool built = BuildObject(templ.data_->object, context, parent, object);
    templateChain_.pop_back();
    if (!built) {
        Log::Error(error_.ToString());
        if (object)
            world_.RequestDestroy(*object);
        return nullptr;
    }
    ResolveReferences();
    return object;
}

namespace {
// Far more than any house holds, and few enough to build in seconds: past it, content that
// multiplies itself (templates of templates, aliases of aliases) is stopped with an error.
constexpr size_t kMaxObjectsPerBuild = 1'000'000;

// The unknown-key message in BuildObject and its list of suggestions repeat these names, so a new
// key has to be added in all three places.
const std::set<std::string, std::less<>> kObjectKeys = {"name",     "tag",      "layer",  "active",
                                                        "position", "rotation", "scale",  "components",
                                                        "children", "template", "scenery"};
}  // namespace

// `out` is set as soon as the object exists, also when a later key or child fails, so a caller can
// find a half-built object after a false return.
bool SceneBuilder::BuildObject(const YAML::Node& node, const Context& context, SceneObject* parent,
                               SceneObject*& out) {
    if (!node.IsMap())
        return Fail(context.file, node, "expected an object (a map with at least 'name')");
    for (const auto& entry : node)
        if (!kObjectKeys.contains(entry.first.Scalar()))
            return Fail(context.file, entry.first,
                        "unknown object key '" + entry.first.Scalar() +
                            "' (keys: name, tag, layer, active, position, rotation, scale, components, "
                            "children, template, scenery)" +
                            DidYouMean(entry.first.Scalar(),
                                       {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                        "components", "children", "template", "scenery"}));

    if (const YAML::Node templPath = node["template"]) {
        if (!templPath.IsScalar() || templPath.Scalar().empty())
            return Fail(context.file, templPath, "'template' takes the path of one template file");
        std::string error;
        auto templ = world_.Assets().Load<Template>(templPath.Scalar(), error);
        if (!templ)
            return Fail(context.file, templPath, error);
        // Only templates still being built are in the chain, so using one twice side by side is
        // fine. If a.yaml holds b.yaml and b.yaml holds a.yaml, the chain is a, b when a comes up
        // again, and the message reads "a.yaml -> b.yaml -> a.yaml".
        if (std::find(templateChain_.begin(), templateChain_.end(), templ->Path()) != templateChain_.end()) {
            std::string chain;
            for (const std::string& path : templateChain_)
                chain += path + " -> ";
            return Fail(context.file, templPath, "a template contains itself: " + chain + templ->Path());
        }
        // The template's own references are relative to its root; the instance's overrides are not.
        Context inner{templ->data_->file, true, nullptr, context.sceneryOnly};
        if (const YAML::Node scenery = node["scenery"]) {
            if (!scenery.IsScalar() || (scenery.Scalar() != "true" && scenery.Scalar() != "false"))
                return Fail(context.file, scenery, "'scenery' takes true or false");
            // Once on, scenery stays on for everything nested below: 'scenery: false' on an inner
            // template can't switch it off.
            inner.sceneryOnly = inner.sceneryOnly || scenery.Scalar() == "true";
        }
        templateChain_.push_back(templ->Path());
        const bool built = BuildObject(templ->data_->object, inner, parent, out);
        templateChain_.pop_back();
        // The overrides use the outer context, so their errors name the file that placed the
        // instance. `out` is dereferenced only after a successful build, which has set it.
        return built && ApplyObjectKeys(node, context, *out, true);
    }
    if (node["scenery"])
        return Fail(context.file, node["scenery"], "'scenery' goes with 'template'");
    if (!node["name"] || !node["name"].IsScalar())
        return Fail(context.file, node, "an object needs a 'name'");
    // Counts objects created over the builder's whole life, nested templates included. It is
    // tested before creation, so object 1,000,000 is still made and the next one is refused.
    if (++objectsBuilt_ > kMaxObjectsPerBuild)
        return Fail(context.file, node,
                    Format("more than {0} objects in one build", int(kMaxObjectsPerBuild)));
    out = &world_.CreateObject(node["name"].Scalar(), parent);
    return ApplyObjectKeys(node, context, *out, false);
}

// A key that is absent changes nothing: a new object keeps its defaults, and with isOverride an
// instance keeps what its template set.
bool SceneBuilder::ApplyObjectKeys(const YAML::Node& node, const Context& outer, SceneObject& object,
                                   bool isOverride) {
    Context context = outer;
    // Returns true for a missing key and leaves `v` at the value the caller put in; false means
    // the error is already recorded.
    auto vec3 = [&](const char* key, Vec3& v) {
        const YAML::Node n = node[key];
        if (!n)
            return true;
        if (!n.IsSequence() || n.size() != 3)
            return Fail(context.file, n, std::string("'") + key + "' takes [x, y, z]");
        try {
            v = {n[0].as<float>(), n[1].as<float>(), n[2].as<float>()};
        } catch (const YAML::Exception&) {
            return Fail(context.file, n, std::string("'") + key + "' takes three numbers");
        }
        // YAML can spell .nan and .inf, and both convert to float without an exception, so they
        // have to be stopped here before they reach the transform.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return Fail(context.file, n, std::string("'") + key + "' takes three finite numbers");
        return true;
    };
    try {
        if (node["name"])
            object.SetName(node["name"].Scalar());
        if (const YAML::Node tag = node["tag"]) {
            // Tags and layers are looked up in the world's table, so project settings must be
            // loaded before any content that uses names from project.yaml.
            if (!world_.Layers().HasTag(tag.Scalar()))
                return Fail(context.file, tag, "unknown tag '" + tag.Scalar() + "' (add it to project.yaml)");
            object.SetTag(tag.Scalar());
        }
        if (const YAML::Node layer = node["layer"]) {
            const int index = world_.Layers().NameToLayer(layer.Scalar());
            if (index < 0)
                return Fail(context.file, layer, "unknown layer '" + layer.Scalar() + "'");
            object.SetLayer(index);
        }
        if (node["active"])
            object.activeSelf_ = node["active"].as<bool>();
    } catch (const YAML::Exception&) {
        return Fail(context.file, node["active"], "'active' takes true or false");
    }
    // Position and scale start from the object's present values, so writing them back unchanged is
    // harmless. All three keys are checked before the first is applied.
    Vec3 position = object.LocalPosition(), euler(0), scale = object.LocalScale();
    if (!vec3("position", position) || !vec3("rotation", euler) || !vec3("scale", scale))
        return false;
    object.SetLocalPosition(position);
    // `euler` starts at zero and not at the present rotation, so setting it without the key would
    // wipe out the rotation a template gave.
    if (node["rotation"])
        object.SetLocalRotation(QuatFromEuler(euler));
    object.SetLocalScale(scale);

    // References inside a template start from the root it was instanced as.
    if (!isOverride && context.inTemplate && !context.templateRoot)
        context.templateRoot = &object;
    if (const YAML::Node components = node["components"]) {
        if (!components.IsSequence())
            return Fail(context.file, components, "'components' takes a list");
        if (!BuildComponents(components, context, object, isOverride))
            return false;
    }
    if (const YAML::Node children = node["children"]) {
        if (!children.IsSequence())
            return Fail(context.file, children, "'children' takes a list");
        // Children listed on an instance are added beside the template's own; they are not matched
        // by name as components are by type.
        for (const YAML::Node& child : children) {
            SceneObject* built = nullptr;
            if (!BuildObject(child, context, &object, built))
                return false;
        }
    }
    return true;
}

// With `merge`, an entry changes the behaviour of the same type the template already put there,
// and attaches a new one only if there is none. Without it each entry attaches its own, so one
// object can carry several of a type.
bool SceneBuilder::BuildComponents(const YAML::Node& list, const Context& context, SceneObject& object,
                                   bool merge) {
    for (const YAML::Node& entry : list) {
        if (!entry.IsMap() || !entry["type"])
            return Fail(context.file, entry, "a component needs a 'type'");
        // In scenery, a type the registry doesn't know is not skipped but goes on to Create and
        // fails there, so a misspelt name is still reported.
        const std::string type = entry["type"].Scalar();
        // A place shown as scenery keeps its look and its solids, not what plays in it.
        if (context.sceneryOnly && !BehaviourRegistry::IsEngineType(type) && BehaviourRegistry::Has(type))
            continue;
        Behaviour* target = nullptr;
        // The loop runs to the end, so of several behaviours of one type the last one takes the
        // override.
        if (merge)
            for (const auto& b : object.Behaviours())
                if (b->TypeName() == type)
                    target = b.get();
        if (!target) {
            auto created = BehaviourRegistry::Create(type);
            if (!created)
                return Fail(context.file, entry["type"],
                            UnknownName("behaviour type", type, BehaviourRegistry::Names()));
            target = &object.Attach(std::move(created));
        }
        if (!LoadFields(*target, entry, context))
            return false;
    }
    return true;
}

// Reflect offers the behaviour's fields to the loader, which fills those the node has. The node's
// keys are then checked against the offered names, so this must follow Reflect; 'type' and
// 'enabled' belong to every component and are handled apart.
bool SceneBuilder::LoadFields(Behaviour& b, const YAML::Node& node, const Context& context) {
    FieldLoader loader(*this, node, context);
    b.Reflect(loader);
    if (!loader.ok)
        return false;
    for (const auto& entry : node) {
        const std::string key = entry.first.Scalar();
        if (key == "type")
            continue;
        if (key == "enabled") {
            try {
                b.enabled_ = entry.second.as<bool>();
            } catch (const YAML::Exception&) {
                return Fail(context.file, entry.second, "'enabled' takes true or false");
            }
            continue;
        }
        if (std::find(loader.declared.begin(), loader.declared.end(), key) == loader.declared.end())
            return Fail(context.file, entry.first,
                        Format("unknown field '{0}' on {1} (fields: {2}){3}", key, b.TypeName(),
                               JoinNames(loader.declared), DidYouMean(key, loader.declared)));
    }
    return true;
}

// Compares addresses and never reads the handle. Each call walks the whole queue.
void SceneBuilder::ForgetPending(const Handle* handle) {
    // An instance's list replaces its template's: the template's entries would write into
    // storage the new list no longer owns.
    std::erase_if(pending_, [handle](const PendingRef& ref) { return ref.handle == handle; });
}

void SceneBuilder::ResolveReferences() {
    for (const PendingRef& ref : pending_) {
        SceneObject* target = nullptr;
        // In a template "." is the root itself, and "Door/Handle" is looked for below the root
        // before the whole world is searched. Entries from a scene file have no root and go
        // straight to the world.
        if (ref.templateRoot)
            target = ref.path == "." ? ref.templateRoot : ref.templateRoot->FindChild(ref.path);
        if (!target)
            target = world_.FindByPath(ref.path);
        // Null both when no component was asked for and when the target lacks it; the next test
        // tells the two apart by findOn.
        Behaviour* component = target && ref.findOn ? ref.findOn(*target) : nullptr;
        if (!target || (ref.findOn && !component)) {
            // Left empty on purpose: the behaviour's own checks report what it misses.
            Log::Warning(Format("{0}:{1}: nothing found at '{2}'", ref.file, ref.line, ref.path));
            continue;
        }
        *ref.handle = ref.findOn ? component->GetHandle() : target->GetHandle();
    }
    // The handles point into behaviours' fields, which may move or go after the build, so no entry
    // may stay for a later Instantiate on the same builder.
    pending_.clear();
}

}  // namespace lk
