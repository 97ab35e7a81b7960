// Clip and controller files: good ones load, and every problem is reported as file:line: rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation.h"

namespace lk::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a real folder on disk, since the loader under test reads files. A test writes
// its YAML there, loads it through an AssetStore rooted at that folder, and compares the result or
// the error text. gtest builds a new fixture object for each test, so the folder name is set
// before SetUp runs and the folder is removed again in TearDown.
class ContentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root);
        // The one good clip that controller files here can name. Its single track is on Hinge,
        // which is where the binding path in the sharing test comes from.
        Write("clip.yaml",
              "length: 1\ntracks:\n  - path: Hinge\n    rotation:\n      - {time: 0, value: [0, 0, 0]}\n");
    }
    void TearDown() override { fs::remove_all(root); }
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a store reads it. Opening it truncates, so writing a name again replaces the old text.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }
    std::string Path(const std::string& name) const { return (root / name).string(); }

    // One folder per test: ctest runs the tests of this file side by side.
    const fs::path root =
        fs::temp_directory_path() /
        ("latchkey-animation-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
};

struct Case {
    const char* name;
    // The states block in the controller test, where null stands for a plain valid state, but the
    // whole file in the clip test.
    const char* yaml;
    // Counted from 1 in the file as written, not in the snippet above.
    int line;  // 0: loads
    // A part of the error that must appear somewhere after the file and line prefix.
    const char* message;
};

// Builds a controller file with one layer whose states are `states` (indented for the layer).
std::string Controller(const std::string& states, const std::string& parameters = "") {
    return "parameters:\n" + (parameters.empty() ? "  []\n" : parameters) +
           "layers:\n  - name: Base\n    states:\n" + states;
}

TEST_F(ContentFiles, ControllerProblemsNameTheLineAndTheRule) {
    // Must stay one line, or the expected line numbers below shift.
    const std::string param = "  - {name: IsOpen, type: bool}\n";
    const std::vector<Case> cases = {
        {"valid", nullptr, 0, ""},
        {"unknown state key", "      - name: A\n        clips: clip.yaml\n", 7,
         "unknown key 'clips' in a state"},
        {"transition to nowhere", "      - name: A\n        transitions:\n          - to: Opne\n", 8,
         "no state 'Opne' in layer 'Base'"},
        {"unknown parameter",
         "      - name: A\n        transitions:\n          - to: A\n            conditions: [{parameter: "
         "isOpen}]\n",
         9, "no parameter 'isOpen'"},
        {"mode and type disagree",
         "      - name: A\n        transitions:\n          - to: A\n"
         "            conditions: [{parameter: IsOpen, mode: greater}]\n",
         9, "condition 'greater' does not fit the type of parameter 'IsOpen'"},
        {"unknown mode",
         "      - name: A\n        transitions:\n          - to: A\n"
         "            conditions: [{parameter: IsOpen, mode: maybe}]\n",
         9, "'mode' takes one of greater, less, equals, notEquals, if, ifNot"},
        {"missing clip", "      - name: A\n        clip: none.yaml\n", 7, "clip 'none.yaml': "},
        {"negative speed", "      - name: A\n        speed: -1\n", 6, "speed must not be negative"},
        {"unknown behaviour", "      - name: A\n        behaviours: [{type: Nope}]\n", 7,
         // The game's own state behaviours are known too when it is linked in.
         "unknown state machine behaviour 'Nope' (known: "},
        {"unknown behaviour field", "      - name: A\n        behaviours: [{type: StateNotes, lable: x}]\n",
         7, "unknown field 'lable' on StateNotes (fields: label, switchOffAnimator)"},
        {"wrong field type",
         "      - name: A\n        behaviours: [{type: StateNotes, switchOffAnimator: 3}]\n", 7,
         "'switchOffAnimator' has a value of the wrong type"},
        {"two states of one name", "      - name: A\n      - name: A\n", 7, "two states named 'A'"},
        {"syntax", "      - name: [A\n", 7, ""},
    };
    for (const Case& c : cases) {
        Write("c.yaml", Controller(c.yaml ? c.yaml : "      - name: A\n        clip: clip.yaml\n", param));
        // Each case rewrites the same file name, so a new store makes sure nothing loaded for the
        // case before is reused.
        AssetStore store(root.string());
        std::string error;
        const auto controller = store.Load<AnimationController>("c.yaml", error);
        EXPECT_EQ(controller != nullptr, c.line == 0) << c.name << ": " << error;
        if (c.line == 0)
            continue;
        // Searching backwards from position 0 can only match at the very start, so this tests that
        // the error begins with the path and line.
        EXPECT_EQ(error.rfind(Path("c.yaml") + ":" + std::to_string(c.line) + ": ", 0), 0u)
            << c.name << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(ContentFiles, ClipProblemsNameTheLineAndTheRule) {
    const std::vector<Case> cases = {
        {"valid",
         "tracks:\n  - path: A\n    active: [{time: 0, value: false}]\nevents:\n"
         "  - {time: 0.5, method: Step, argument: \"3\"}\n",
         0, ""},
        {"keys out of order",
         "tracks:\n  - path: A\n    position:\n      - {time: 1, value: [0, 0, 0]}\n"
         "      - {time: 0.5, value: [0, 0, 1]}\n",
         2, "the keys of track 'A' must be in time order within 0..1 s"},
        {"event past the end", "length: 1\nevents:\n  - {time: 2, method: Late}\n", 3,
         "events must be in time order"},
        {"bad rotation", "tracks:\n  - path: A\n    rotation: [{time: 0, value: [1, 2]}]\n", 3,
         "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]"},
        {"key without value", "tracks:\n  - path: A\n    scale: [{time: 0}]\n", 3, "a key needs a 'value'"},
        {"unknown key", "track: []\n", 1, "unknown key 'track' in a clip file"},
        {"event without method", "events:\n  - {time: 0}\n", 2, "missing 'method'"},
    };
    for (const Case& c : cases) {
        Write("k.yaml", c.yaml);
        AssetStore store(root.string());
        std::string error;
        const auto clip = store.Load<AnimationClip>("k.yaml", error);
        EXPECT_EQ(clip != nullptr, c.line == 0) << c.name << ": " << error;
        if (c.line == 0) {
            // The name comes from the file; the length from its last key or event.
            EXPECT_EQ(clip->name, "k");
            // The only key is at 0 s, so the event at 0.5 s decides the length.
            EXPECT_EQ(clip->length, 0.5f);
            EXPECT_EQ(clip->events[0].argument, MessageArg(std::string("3")));  // quoted: text
            continue;
        }
        EXPECT_EQ(error.rfind(Path("k.yaml") + ":" + std::to_string(c.line) + ": ", 0), 0u)
            << c.name << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(ContentFiles, AControllerSharesTheClipsItNamesAndCopiesBehaviourFields) {
    Write("c.yaml", Controller("      - name: A\n        clip: clip.yaml\n"
                               "        behaviours: [{type: StateNotes, label: opened}]\n"
                               "      - name: B\n        clip: clip.yaml\n"));
    AssetStore store(root.string());
    std::string error;
    const auto controller = store.Load<AnimationController>("c.yaml", error);
    // Stops the test here on a failed load, as the lines below dereference the controller.
    ASSERT_TRUE(controller) << error;
    const AnimatorLayer& layer = controller->layers[0];
    // Compares the pointers, so two separately loaded clips with equal content would fail.
    EXPECT_EQ(layer.states[0].clip, layer.states[1].clip);  // loaded once
    // Two states use the clip, yet its path is listed once.
    EXPECT_EQ(controller->bindingPaths, std::vector<std::string>{"Hinge"});
    ASSERT_EQ(layer.states[0].behaviours.size(), 1u);
    EXPECT_EQ(layer.states[0].behaviours[0]->TypeName(), "StateNotes");
}

}  // namespace
}  // namespace lk::test
