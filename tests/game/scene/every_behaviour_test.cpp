// Every behaviour type the game registers, engine's and game's alike: it loads bare on an object,
// its fields have names of their own, and its editor values written out from a dump load back
// the same, so content can always say what a dump shows.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <fstream>
#include <set>

#include "engine/core.h"
#include "tests/support/temp_folder.h"

namespace lk::test {
namespace {

// The names a behaviour declares, in order, and which of them content may set.
class FieldNames : public FieldVisitor {
public:
    std::vector<std::string> all, editor;

protected:
    void Note(std::string_view name, FieldKind kind) {
        all.emplace_back(name);
        if (kind == FieldKind::Editor)
            editor.emplace_back(name);
    }
    void Field(std::string_view n, FieldKind k, bool&) override { Note(n, k); }
    void Field(std::string_view n, FieldKind k, int&) override { Note(n, k); }
    void Field(std::string_view n, FieldKind k, float&) override { Note(n, k); }
    void Field(std::string_view n, FieldKind k, std::string&) override { Note(n, k); }
    void Field(std::string_view n, FieldKind k, Vec2&) override { Note(n, k); }
    void Field(std::string_view n, FieldKind k, Vec3&) override { Note(n, k); }
    void Field(std::string_view n, FieldKind k, Quat&) override { Note(n, k); }
    void Field(std::string_view n, FieldKind k, Color&) override { Note(n, k); }
    void Field(std::string_view n, FieldKind k, std::vector<int>&) override { Note(n, k); }
    void Field(std::string_view n, FieldKind k, std::vector<float>&) override { Note(n, k); }
    void Field(std::string_view n, FieldKind k, std::vector<std::string>&) override { Note(n, k); }
    void Field(std::string_view n, FieldKind k, Ref<SceneObject>&) override { Note(n, k); }
    void Field(std::string_view n, FieldKind k, std::vector<Ref<SceneObject>>&) override { Note(n, k); }
    void Field(std::string_view n, FieldKind k, ComponentRefField) override { Note(n, k); }
    void Field(std::string_view n, FieldKind k, ComponentRefListField) override { Note(n, k); }
    void Field(std::string_view n, FieldKind k, AssetField) override { Note(n, k); }
    void Field(std::string_view n, FieldKind k, AssetListField) override { Note(n, k); }
    void Field(std::string_view n, FieldKind k, RecordListField) override { Note(n, k); }
};

// Loads a scene of one object "A" carrying `type` with the given fields; the dumped fields of that
// behaviour (and its field names), or an undefined node when the scene does not load.
YAML::Node LoadAndDump(const std::string& type, const YAML::Node& fields, const std::string& path,
                       FieldNames& names, std::string& error) {
    YAML::Node component = fields.IsMap() ? YAML::Clone(fields) : YAML::Node(YAML::NodeType::Map);
    component["type"] = type;
    YAML::Node object;
    object["name"] = "A";
    object["components"].push_back(component);
    YAML::Node scene;
    scene["objects"].push_back(object);
    YAML::Emitter out;
    out << scene;
    std::ofstream(path) << out.c_str() << '\n';
    World world;
    if (!world.LoadSceneNow(path, error))
        return YAML::Node();
    for (const auto& b : world.FindByName("A")->Behaviours())
        if (b->TypeName() == type)
            b->Reflect(names);
    const YAML::Node dump = YAML::Load(DumpSceneJson(world));
    for (const YAML::Node& o : dump["objects"])
        if (o["path"].Scalar() == "A")
            for (const YAML::Node& b : o["behaviours"])
                if (b["type"].Scalar() == type)
                    return b["fields"];
    error = "no " + type + " on A in the dump";
    return YAML::Node();
}

std::string Text(const YAML::Node& node) {
    YAML::Emitter out;
    out << YAML::Flow << node;
    return out.c_str();
}

TEST(EveryBehaviour, LoadsBareHasUniqueFieldNamesAndLoadsItsOwnDumpBack) {
    Log::SetEcho(false);
    const std::string path = ProcessTempFolder().File("one-behaviour.yaml");
    const std::vector<std::string> types = BehaviourRegistry::Names();
    ASSERT_GT(types.size(), 100u) << "the game's behaviours are registered";
    size_t compared = 0;
    for (const std::string& type : types) {
        SCOPED_TRACE(type);
        FieldNames names, namesAgain;
        std::string error;
        const YAML::Node bare = LoadAndDump(type, YAML::Node(), path, names, error);
        ASSERT_TRUE(bare.IsDefined()) << error;
        EXPECT_EQ(std::set<std::string>(names.all.begin(), names.all.end()).size(), names.all.size());
        YAML::Node editorValues(YAML::NodeType::Map);
        for (const std::string& name : names.editor)
            if (bare[name] && !bare[name].IsNull())
                editorValues[name] = bare[name];
        const YAML::Node again = LoadAndDump(type, editorValues, path, namesAgain, error);
        ASSERT_TRUE(again.IsDefined()) << error << "\n" << Text(editorValues);
        for (const std::string& name : names.editor)
            EXPECT_EQ(Text(again[name]), Text(bare[name])) << name;
        compared += editorValues.size();
    }
    // Over a hundred and fifty behaviours, most with several values that are not references.
    EXPECT_GT(compared, 300u) << "editor values went through the round trip";
    Log::SetEcho(true);
}

}  // namespace
}  // namespace lk::test
