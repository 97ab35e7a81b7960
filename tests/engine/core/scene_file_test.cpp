// Scene files: errors name the file and the line, and a bad scene does not load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tests/engine/core/recorder.h"
#include "tests/support/temp_folder.h"

namespace lk::test {
namespace {

struct Case {
    // Only labels the failure output, so that a failing row of the table can be told from the
    // others.
    const char* name;
    const char* yaml;
    int line;             // 0: the scene must load
    const char* message;  // a part of the error
};

// A behaviour with a number and a vector, for the loader's checks of quantities.
struct Tuned : Behaviour {
    LK_BEHAVIOUR(Tuned)
    float speed = 1;
    Vec3 size{1};
    // The two fields are refused in different words: a speed of .nan is reported as a wrong type
    // that wanted a finite number, while an infinite component of size gives "expected a finite
    // number".
    void Reflect(FieldVisitor& v) override {
        v.Editor("speed", speed);
        v.Editor("size", size);
    }
};
// Scene texts in the table name this type, and an unregistered name would give the "unknown
// behaviour type" error instead of the one under test.
LK_REGISTER_BEHAVIOUR(Tuned)

// Lists of plain records, one nested in the other, as a layout of placed things is written.
struct Stop {
    std::string label;
    Vec3 at{0};
    // Not an override, as a record has no base class. The names given here are the keys a file may
    // use, and the error for an unknown key lists them in this order: label, at.
    void Reflect(FieldVisitor& v) {
        v.Editor("label", label);
        v.Editor("at", at);
    }
};
struct Leg {
    // A default that is not empty, so a leg loaded from an empty map can be told from one whose
    // name was lost.
    std::string name = "leg";
    bool open = false;
    std::vector<Stop> stops;
    Ref<SceneObject> sign;  // a record cannot point at objects: the loader says so
    void Reflect(FieldVisitor& v) {
        v.Editor("name", name);
        v.Editor("open", open);
        v.Editor("stops", stops);
        // Reflected even though a file may not set it: loading a value for it must fail with a
        // message of its own, and the dump writes it as null.
        v.Editor("sign", sign);
    }
};
struct Itinerary : Behaviour {
    LK_BEHAVIOUR(Itinerary)
public:
    // Two legs by default, so a test can see whether a list in a file replaces them or is added to
    // them.
    std::vector<Leg> legs{Leg{}, Leg{}};
    void Reflect(FieldVisitor& v) override { v.Editor("legs", legs); }
};
LK_REGISTER_BEHAVIOUR(Itinerary)

TEST(SceneFile, ContentErrorsNameFileAndLine) {
    const std::vector<Case> cases = {
        {"valid", "objects:\n  - name: A\n    components:\n      - type: Recorder\n        label: x\n", 0,
         ""},
        {"no objects", "thing: 1\n", 1, "a list of objects under 'objects:'"},
        {"syntax", "objects:\n  - name: [unclosed\n", 3, ""},
        {"missing name", "objects:\n  - tag: Player\n", 2, "an object needs a 'name'"},
        {"unknown key", "objects:\n  - name: A\n    colour: red\n", 3, "unknown object key 'colour'"},
        {"unknown type", "objects:\n  - name: A\n    components:\n      - type: Nope\n", 4,
         "unknown behaviour type 'Nope'"},
        {"unknown field",
         "objects:\n  - name: A\n    components:\n      - type: Recorder\n        lable: x\n", 5,
         "unknown field 'lable' on Recorder (fields: label, partner, throwInUpdate)"},
        {"wrong type",
         "objects:\n  - name: A\n    components:\n      - type: Recorder\n        throwInUpdate: 7\n", 5,
         "'throwInUpdate' has a value of the wrong type"},
        {"bad vector", "objects:\n  - name: A\n    position: [1, 2]\n", 3, "'position' takes [x, y, z]"},
        // A number that is not finite would spread through the simulation within frames.
        {"not-a-number position", "objects:\n  - name: A\n    position: [.nan, 0, 0]\n", 3,
         "'position' takes three finite numbers"},
        {"infinite size",
         "objects:\n  - name: A\n    components:\n      - type: Tuned\n        size: [1, .inf, 1]\n", 5,
         "expected a finite number"},
        {"not-a-number field",
         "objects:\n  - name: A\n    components:\n      - type: Tuned\n        speed: .nan\n", 5,
         "'speed' has a value of the wrong type (a finite number)"},
        {"unknown tag", "objects:\n  - name: A\n    tag: Nobody\n", 3, "unknown tag 'Nobody'"},
        {"unknown layer", "objects:\n  - name: A\n    layer: Sky\n", 3, "unknown layer 'Sky'"},
        {"bad child", "objects:\n  - name: A\n    children:\n      - name: B\n        active: maybe\n", 5,
         "'active' takes true or false"},
        {"missing template", "objects:\n  - template: templates/none.yaml\n", 2, "cannot open the file"},
        // Paths that resolve to a folder: an error, never an abort.
        {"empty template", "objects:\n  - template: \"\"\n", 2,
         "'template' takes the path of one template file"},
        {"template list", "objects:\n  - template: [a, b]\n", 2,
         "'template' takes the path of one template file"},
        {"template folder", "objects:\n  - template: templates\n", 2, "it is a folder"},
        {"scenery alone", "objects:\n  - name: A\n    scenery: true\n", 3, "'scenery' goes with 'template'"},
        {"bad scenery", "objects:\n  - template: templates/pointer.yaml\n    scenery: maybe\n", 3,
         "'scenery' takes true or false"},
        {"record not a map",
         "objects:\n  - name: A\n    components:\n      - type: Itinerary\n        legs: [3]\n", 5,
         "expected a map of the record's fields"},
        {"unknown record field",
         "objects:\n  - name: A\n    components:\n      - type: Itinerary\n        legs:\n          - name: "
         "x\n            stops:\n              - {label: a, att: [0, 0, 0]}\n",
         8, "unknown field 'att' in a record of 'stops' (fields: label, at)"},
        {"bad record value",
         "objects:\n  - name: A\n    components:\n      - type: Itinerary\n        legs:\n          - open: "
         "maybe\n",
         6, "'open' has a value of the wrong type"},
        {"reference in a record",
         "objects:\n  - name: A\n    components:\n      - type: Itinerary\n        legs:\n          - sign: "
         "A\n",
         6, "a record holds values and content files, not references to objects"},
    };
    const std::string path = ProcessTempFolder().File("bad-scene.yaml");
    for (const Case& c : cases) {
        // Opening the file again truncates the text of the case before. The temporary stream is
        // destroyed at the end of this statement, which flushes and closes it before the loader
        // reads the file.
        std::ofstream(path) << c.yaml;
        WorldOptions o;
        // The real content folder is needed: the cases with templates expect 'templates' to exist
        // as a folder and pointer.yaml to be found in it, so that loading gets as far as the
        // mistake they test.
        o.contentRoot = LK_SOURCE_DIR "/tests/content/core";
        // A fresh world for each case, so the check for leftover roots cannot be upset by an
        // earlier scene.
        World world(o);
        std::string error;
        const bool loaded = world.LoadSceneNow(path, error);
        EXPECT_EQ(loaded, c.line == 0) << c.name << ": " << error;
        if (c.line == 0)
            continue;
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for the prefix path, colon, line, colon. A message that merely mentions the line further
        // on does not pass.
        EXPECT_EQ(error.rfind(path + ":" + std::to_string(c.line) + ": ", 0), 0u) << c.name << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(world.Roots().empty()) << c.name;  // nothing half-built stays behind
    }
    // The valid case created a Recorder, which wrote into the shared journal.
    Journal().clear();
}

TEST(SceneFile, AMissingReferenceStaysEmptyWithAWarning) {
    const std::string path = ProcessTempFolder().File("missing-ref.yaml");
    std::ofstream(path)
        << "objects:\n  - name: A\n    components:\n      - type: Recorder\n        partner: Nowhere\n";
    WorldOptions o;
    o.contentRoot = LK_SOURCE_DIR "/tests/content/core";
    World world(o);
    // Set up before the load, because the warning is raised while the scene is being loaded.
    Log::Capture capture;
    std::string error;
    // Unlike the mistakes in the table above, a reference to nothing does not stop the scene from
    // loading.
    ASSERT_TRUE(world.LoadSceneNow(path, error)) << error;
    EXPECT_FALSE(world.FindByName("A")->GetComponent<Recorder>()->partner);
    EXPECT_TRUE(capture.Contains(":5: nothing found at 'Nowhere'", LogLevel::Warning));
    Journal().clear();
}

TEST(SceneFile, DumpListsObjectsAndEveryReflectedField) {
    WorldOptions o;
    o.contentRoot = LK_SOURCE_DIR "/tests/content/core";
    World world(o);
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("tests/content/core/pair.yaml", error)) << error;
    const std::string json = DumpSceneJson(world);
    // Matched as raw text, so this fixes the order of the keys and the absence of spaces as well
    // as the values. A change of format in the dump breaks it.
    EXPECT_NE(
        json.find(R"("path":"B/Child","name":"Child","tag":"Untagged","layer":"Default","active":true)"),
        std::string::npos);
    EXPECT_NE(json.find(R"("position":[1,2,3])"), std::string::npos);
    // A reference is dumped as the full path of its target, "B/Child", and not just as the name
    // Child.
    EXPECT_NE(
        json.find(
            R"("type":"Recorder","enabled":true,"fields":{"label":"A","partner":"B/Child","throwInUpdate":false})"),
        std::string::npos)
        << json;
    Journal().clear();
}

TEST(SceneFile, RecordListsLoadFromDefaultsAndDumpAsObjects) {
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("latchkey-records-" + std::to_string(::getpid()) + ".yaml"))
                                 .string();
    // Three legs, each leaving out more or other keys: one complete apart from its second stop,
    // which has no position, one empty map, and one that sets only 'open'.
    std::ofstream(path)
        << "objects:\n  - name: A\n    components:\n      - type: Itinerary\n        legs:\n"
           "          - {name: north, open: true, stops: [{label: gate, at: [1, 2, 3]}, {label: "
           "well}]}\n          - {}\n          - {open: true}\n";
    World world;
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(path, error)) << error;
    // The world has read everything by now; the checks below work on the objects and not on the
    // file.
    std::filesystem::remove(path);
    // A reference into the world, valid only while the world and object A exist.
    const Itinerary& it = *world.FindByName("A")->GetComponent<Itinerary>();
    // Three maps replace the two default legs; what a map leaves out keeps the record's default.
    ASSERT_EQ(it.legs.size(), 3u);
    EXPECT_EQ(it.legs[0].name, "north");
    EXPECT_TRUE(it.legs[0].open);
    ASSERT_EQ(it.legs[0].stops.size(), 2u);
    EXPECT_EQ(it.legs[0].stops[0].at, Vec3(1, 2, 3));
    EXPECT_EQ(it.legs[0].stops[1].label, "well");
    // The empty map gives a complete default leg, with its name and its closed state.
    EXPECT_EQ(it.legs[1].name, "leg");
    EXPECT_FALSE(it.legs[1].open);
    EXPECT_TRUE(it.legs[2].stops.empty());
    const std::string json = DumpSceneJson(world);
    // The second stop shows [0,0,0], the default for the position the file left out. The pattern
    // runs on into the second leg to show that its default name is dumped too.
    EXPECT_NE(json.find(R"("legs":[{"name":"north","open":true,"stops":[{"label":"gate","at":[1,2,3]},)"
                        R"({"label":"well","at":[0,0,0]}],"sign":null},{"name":"leg",)"),
              std::string::npos)
        << json;
}

TEST(SceneFile, DumpShowsGameTimeRealTimeAndTheTimeScale) {
    World world;
    // Frames of 1/16 s (exact in binary): four at full speed, four at half speed, so 0.25 + 0.125
    // of game time and 0.5 s of real time.
    for (int frame = 0; frame < 8; ++frame) {
        // Set before the step, so it applies to that same frame: frames 0 to 3 run at full speed
        // and 4 to 7 at half.
        world.GetTime().timeScale = frame < 4 ? 1.0f : 0.5f;
        world.Step(0.0625f);
    }
    const std::string json = DumpSceneJson(world);
    // Game time is 4 × 0.0625 + 4 × 0.0625 × 0.5 = 0.375, and real time 8 × 0.0625 = 0.5. The sums
    // are exact, so the text can be compared without a tolerance. The time scale shown is the one
    // last set.
    EXPECT_NE(json.find(R"("frame":8,"time":0.375,"realTime":0.5,"timeScale":0.5,)"), std::string::npos)
        << json;
}

// A class whose instances share one flag, as the hiding places share "the player is inside".
struct SharedFlag : Behaviour {
    LK_BEHAVIOUR(SharedFlag)
public:
    // Belongs to the class and outlives each world, so a test that changes it has to put it back.
    static inline bool raised = false;
    // Static, so the dump can read the value without an instance; the world in the test below
    // holds no objects at all.
    static void ReflectClassWide(FieldVisitor& v) { v.State("raised", raised); }
};
LK_REGISTER_BEHAVIOUR(SharedFlag)

TEST(SceneFile, DumpShowsClassWideValuesAsTheyAreNow) {
    World world;
    // Set explicitly, so the first check does not depend on what ran earlier in the process.
    SharedFlag::raised = false;
    EXPECT_NE(DumpSceneJson(world).find(R"("SharedFlag":{"raised":false})"), std::string::npos);
    SharedFlag::raised = true;
    // The same world is dumped again with nothing but the flag changed, so a value remembered from
    // the first dump would show here.
    const std::string json = DumpSceneJson(world);
    // Put back before the check. The dump is already held as text, so the check still sees the
    // raised value.
    SharedFlag::raised = false;
    EXPECT_NE(json.find(R"("SharedFlag":{"raised":true})"), std::string::npos) << json;
}

}  // namespace
}  // namespace lk::test
