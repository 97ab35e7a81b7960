// What no content file may hold, whichever reader reads it: each is an error naming the file and
// the line, never a crash, a hang or a silently dropped value.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/content_reader.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/temp_folder.h"

namespace lk::test {
namespace {

// Writes `text` as `name` in the test's own folder.
std::string Write(const test::TempFolder& folder, const std::string& name, const std::string& text) {
    // The folder supplies the full path, and returning it lets a caller both load the file and
    // match the path at the start of an error.
    const std::string file = folder.File(name);
    // Binary mode keeps the bytes exactly as given. The stream is a temporary, so it is flushed
    // and closed at the end of this statement, before anyone reads the file.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

struct ParseCase {
    const char* name;
    std::string text;
    int line;             // 0: the text must parse
    const char* message;  // a part of the error
};

// Aliases nested eleven deep, four to a level: a few hundred bytes that stand for 4^11 nodes.
std::string AliasBomb() {
    // The innermost level holds four plain values, so a1 stands for 16 of them, a2 for 64, and
    // each further level multiplies by four again.
    std::string text = "a0: &a0 [x, x, x, x]\n";
    // Each level refers only to the one before it, because YAML requires an anchor to appear
    // before its aliases.
    for (int i = 1; i <= 11; ++i)
        text += Format("a{0}: &a{0} [*a{1}, *a{1}, *a{1}, *a{1}]\n", i, i - 1);
    return text;
}

TEST(ContentChecks, TheReaderRefusesWhatNoContentHolds) {
    const std::vector<ParseCase> cases = {
        {"plain", "a: 1\nb: [1, 2]\n", 0, ""},
        {"an empty file is an empty document", "", 0, ""},
        {"shared parts through aliases", "base: &b {x: 1}\nleft: *b\nright: *b\n", 0, ""},
        {"a key twice", "a: 1\nb: 2\na: 3\n", 3, "'a' appears twice in one map (also at line 1)"},
        {"a key twice deeper", "list:\n  - {x: 1, y: 2, x: 3}\n", 2, "'x' appears twice"},
        {"a second document", "a: 1\n---\nb: 2\n", 2, "a second document"},
        {"a lone byte of a sequence", "name: \"caf\xe9\"\n", 1, "not valid UTF-8"},
        {"an overlong slash", "a: 1\nname: \"\xc0\xaf\"\n", 2, "not valid UTF-8"},
        {"a cut sequence at the end", "a: 1\nb: \"\xe2\x82", 2, "not valid UTF-8"},
        {"two-, three- and four-byte characters", "name: \"\xc3\xa9\xe2\x82\xac\xf0\x9f\x94\x91\"\n", 0, ""},
        {"a list as a key", "? [a, b]\n: 1\n", 1, "a key must be a plain name"},
        {"an alias bomb", AliasBomb(), 0, "expands to too many nodes"},
        {"an alias inside its own anchor", "base: &b\n  - - *b\n", 0, "nests more than 256 levels"},
    };
    for (const ParseCase& c : cases) {
        // The name is only a label for errors, since the text is handed over directly. A new
        // reader for each case keeps one case's error out of the next.
        ContentReader reader("f.yaml");
        YAML::Node root;
        const auto start = std::chrono::steady_clock::now();
        const bool parsed = reader.Parse(c.text, root);
        EXPECT_EQ(parsed, c.message[0] == 0) << c.name << ": " << reader.Error();
        // The bomb is refused within its budget of nodes, long before it expands.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.name;
        if (parsed)
            continue;
        if (c.line > 0) {
            // Searching backwards from position 0 can match only at the very start, so this
            // demands the prefix, for example "f.yaml:3: ", and not just its presence somewhere.
            EXPECT_EQ(reader.Error().rfind("f.yaml:" + std::to_string(c.line) + ": ", 0), 0u)
                << c.name << ": " << reader.Error();
        }
        EXPECT_NE(reader.Error().find(c.message), std::string::npos) << c.name << ": " << reader.Error();
    }
}

TEST(ContentChecks, ANearMissIsOfferedAndAFarOneIsNot) {
    const std::vector<std::string> fields = {"speed", "size", "obstacleMask"};
    // "sped" is one edit from "speed"; "colour" is far from every field.
    EXPECT_EQ(DidYouMean("sped", fields), "; did you mean 'speed'?");
    // Only the case of one letter differs, which still counts as a near miss and not as a match.
    EXPECT_EQ(DidYouMean("obstaclemask", fields), "; did you mean 'obstacleMask'?");
    EXPECT_EQ(DidYouMean("colour", fields), "");
    // The last two letters are swapped here. The known names are listed in the order they were
    // passed, ahead of the suggestion.
    EXPECT_EQ(UnknownName("layer", "Obstacel", {"Default", "Obstacle"}),
              "unknown layer 'Obstacel' (known: Default, Obstacle); did you mean 'Obstacle'?");
}

// A behaviour with a choice and a layer mask, as content writes them.
enum class Falloff { Logarithmic, Linear, Custom };
// The position in this array ties a name to its enumerator, so the order must follow Falloff:
// "Linear" at index 1 is Falloff::Linear.
constexpr std::array<std::string_view, 3> kFalloffNames = {"Logarithmic", "Linear", "Custom"};
struct Named : Behaviour {
    LK_BEHAVIOUR(Named)
public:
    Falloff falloff = Falloff::Logarithmic;
    int mask = 0;
    float radius = 1;
    Color tint{1};
    void Reflect(FieldVisitor& v) override {
        // These strings are the keys a scene writes, and the misspelt 'radus' is matched against
        // them to suggest 'radius'.
        v.Editor("falloff", Choice(falloff, kFalloffNames));
        v.Editor("mask", LayerMaskOf(mask));
        v.Editor("radius", radius);
        v.Editor("tint", tint);
    }
};
LK_REGISTER_BEHAVIOUR(Named)

struct SceneCase {
    const char* name;
    const char* fields;   // under "- type: Named", at line 5
    int line;             // 0: the scene must load
    const char* message;  // a part of the error
};

TEST(ContentChecks, ChoicesAndLayerMasksAreWrittenAsNames) {
    const std::vector<SceneCase> cases = {
        {"names", "falloff: Linear\n        mask: [Default, Obstacle]\n", 0, ""},
        {"no layers", "mask: []\n", 0, ""},
        {"a choice by number", "falloff: 1\n", 5,
         "'falloff' takes one of Logarithmic, Linear, Custom, not '1'"},
        {"an unknown choice", "falloff: Loud\n", 5, "takes one of"},
        {"a mask as a number", "mask: 257\n", 5, "takes a list of layer names"},
        {"a misspelt layer", "mask: [Default, Obstacel]\n", 5,
         "unknown layer 'Obstacel' (known: Default, Obstacle); did you mean 'Obstacle'?"},
        {"a misspelt field", "radus: 2\n", 5, "did you mean 'radius'?"},
        {"a negative radius", "radius: -0.5\n", 5, "'radius' is a size: 0 or more, not -0.5"},
        {"a radius of nothing", "radius: 0\n", 0, ""},
        {"a hex colour", "tint: \"#ff8000\"\n", 0, ""},
        {"a short hex colour", "tint: \"#f80\"\n", 5, "expected a colour"},
        {"a key twice", "radius: 1\n        radius: 2\n", 6, "'radius' appears twice"},
    };
    test::TempFolder folder;
    for (const SceneCase& c : cases) {
        // Every case overwrites the same file, which is safe because each world loads it before
        // the next case writes.
        const std::string file = Write(
            folder, "scene.yaml",
            std::string("objects:\n  - name: A\n    components:\n      - type: Named\n        ") + c.fields);
        WorldOptions o;
        o.contentRoot = LK_SOURCE_DIR "/tests/content/core";
        // A world of its own for each case means FindByName("A") cannot meet an object left by an
        // earlier one.
        World world(o);
        std::string error;
        const bool loaded = world.LoadSceneNow(file, error);
        EXPECT_EQ(loaded, c.line == 0) << c.name << ": " << error;
        if (loaded) {
            // The values are checked for this case alone, picked by its name, so renaming the case
            // would skip these checks without a failure.
            if (std::string(c.name) == "names") {
                const Named* named = world.FindByName("A")->GetComponent<Named>();
                EXPECT_EQ(named->falloff, Falloff::Linear);
                // The mask is 1 + 256 = 257, the very number that is refused above when written as
                // a number instead of layer names.
                EXPECT_EQ(named->mask, (1 << 0) | (1 << 8));  // Default is layer 0, Obstacle layer 8
            }
            continue;
        }
        EXPECT_EQ(error.rfind(file + ":" + std::to_string(c.line) + ": ", 0), 0u) << c.name << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ContentChecks, ATemplateThatContainsItselfIsAnErrorNamingTheChain) {
    struct Case {
        const char* scene;
        const char* fileInError;  // the template whose 'template:' line closes the cycle
        int line;
        const char* chain;
    };
    const std::vector<Case> cases = {
        {"objects:\n  - template: templates/self.yaml\n", "templates/self.yaml", 3,
         "a template contains itself: templates/self.yaml -> templates/self.yaml"},
        {"objects:\n  - template: templates/cycle_a.yaml\n", "templates/cycle_b.yaml", 6,
         "a template contains itself: templates/cycle_a.yaml -> templates/cycle_b.yaml -> "
         "templates/cycle_a.yaml"},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        const std::string file = Write(folder, "scene.yaml", c.scene);
        WorldOptions o;
        o.contentRoot = LK_SOURCE_DIR "/tests/content/core";
        World world(o);
        std::string error;
        EXPECT_FALSE(world.LoadSceneNow(file, error));
        // The text is looked for anywhere in the error, which leaves open what stands before the
        // template's relative path.
        EXPECT_NE(error.find(Format("{0}:{1}: {2}", c.fileInError, c.line, c.chain)), std::string::npos)
            << error;
        // A refused scene must leave no root objects behind, even though the error arises partway
        // through expanding its templates.
        EXPECT_TRUE(world.Roots().empty());
    }
}

}  // namespace
}  // namespace lk::test
