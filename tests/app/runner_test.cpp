// The runner as a black box: flags in, a dump and an exit code out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <unistd.h>

#include "app/options.h"
#include "app/runner.h"
#include "engine/audio.h"
#include "engine/audio/clip_file.h"
#include "engine/core.h"
#include "tests/support/temp_folder.h"

namespace lk {
namespace {

// Walks forward by the joystick and counts the touches that begin, so a dump shows input arrived.
class ScriptedWalker : public Behaviour {
    LK_BEHAVIOUR(ScriptedWalker)
public:
    float speed = 1;
    int touchesBegun = 0;
    void Reflect(FieldVisitor& v) override {
        v.Editor("speed", speed);
        v.State("touchesBegun", touchesBegun);
    }
    void Update() override {
        const Vec2 stick = GetWorld().GetInput().JoystickOverride();
        Object().SetPosition(Object().Position() +
                             Vec3(stick.x, 0, stick.y) * speed * GetWorld().GetTime().deltaTime);
        for (const Touch& t : GetWorld().GetInput().Touches())
            touchesBegun += t.phase == TouchPhase::Began ? 1 : 0;
    }
};
LK_REGISTER_BEHAVIOUR(ScriptedWalker)

// Throws out of Update on one frame: a crash-worthy fault the runner must report.
class ThrowsOnFrame : public Behaviour {
    LK_BEHAVIOUR(ThrowsOnFrame)
public:
    int frame = 1;
    void Reflect(FieldVisitor& v) override { v.Editor("frame", frame); }
    void Update() override {
        if (GetWorld().GetTime().frameCount == frame)
            throw std::runtime_error("escaped");
    }
};
LK_REGISTER_BEHAVIOUR(ThrowsOnFrame)

// Records the first microphone at 8 kHz from its start and counts what it hears, so a dump shows
// what a scripted microphone fed it.
class MicrophoneProbe : public Behaviour {
    LK_BEHAVIOUR(MicrophoneProbe)
public:
    float heardSeconds = 0;
    float loudSeconds = 0;  // of samples above 0.25
    void Reflect(FieldVisitor& v) override {
        v.State("heardSeconds", heardSeconds);
        v.State("loudSeconds", loudSeconds);
    }
    void Start() override { clip_ = GetWorld().GetService<Microphone>().Start("", true, 1, kRate); }
    void Update() override {
        if (!clip_)
            return;
        const int position = GetWorld().GetService<Microphone>().GetPosition("");
        const int count = (position - last_ + kRate) % kRate;
        std::vector<float> samples;
        samples.resize(size_t(count));
        clip_->GetData(samples, last_);
        last_ = position;
        heardSeconds += float(count) / kRate;
        for (float s : samples)
            loudSeconds += s > 0.25f ? 1.0f / kRate : 0;
    }

private:
    static constexpr int kRate = 8000;
    std::shared_ptr<AudioClip> clip_;
    int last_ = 0;
};
LK_REGISTER_BEHAVIOUR(MicrophoneProbe)

// Keeps where the first touch began, in Screen pixels.
class TouchProbe : public Behaviour {
    LK_BEHAVIOUR(TouchProbe)
public:
    Vec2 firstTouch{-1, -1};
    void Reflect(FieldVisitor& v) override { v.State("firstTouch", firstTouch); }
    void Update() override {
        for (const Touch& t : GetWorld().GetInput().Touches())
            if (t.phase == TouchPhase::Began && firstTouch.x < 0)
                firstTouch = t.position;
    }
};
LK_REGISTER_BEHAVIOUR(TouchProbe)

std::string Temp(const std::string& name) {
    return test::ProcessTempFolder().File(name);
}

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int RunWith(std::vector<std::string> args) {
    args.insert(args.begin(), "latchkey");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    app::Options options;
    std::string error;
    if (!app::ParseOptions(int(argv.size()), argv.data(), options, error))
        return 2;
    return app::Run(options);
}

TEST(Runner, PlaysAScriptedSceneAndDumpsIt) {
    const std::string mid = Temp("runner-mid.json"), end = Temp("runner-end.json");
    const int code = RunWith({"--headless", "--scene-file", "tests/content/app/walker.yaml", "--frames",
                              "120", "--input", "tests/content/app/walk.input", "--dump", "60:" + mid,
                              "--dump-at-exit", end, "--prefs", Temp("runner-prefs"), "--seed", "1"});
    EXPECT_EQ(code, 0);
    // Joystick forward from frame 1 to 60 at 2 units/s with 1/60 s frames: 60 frames move 2 units.
    std::smatch m;
    const std::string midJson = Read(mid);
    ASSERT_TRUE(std::regex_search(midJson, m, std::regex(R"re("position":\[0,0,([0-9.]+)\])re"))) << midJson;
    EXPECT_NEAR(std::stod(m[1]), 2.0, 1e-3);
    const std::string endJson = Read(end);
    EXPECT_NE(endJson.find(R"("frame":120)"), std::string::npos);
    EXPECT_NE(endJson.find(R"("touchesBegun":2)"), std::string::npos) << endJson;  // the tap and finger 1
}

TEST(Runner, AScriptsTapsAreWindowPixelsAlsoWhenTheSceneRendersSmaller) {
    const std::string end = Temp("runner-scaled.json"), prefs = Temp("runner-scaled-prefs");
    std::filesystem::remove(prefs);
    const int code =
        RunWith({"--headless", "--scene-file", "tests/content/app/scaled_touch.yaml", "--frames", "5",
                 "--input", "tests/content/app/middle_tap.input", "--dump-at-exit", end, "--prefs", prefs});
    EXPECT_EQ(code, 0);
    // 1280x720 starts at half scale, 853x480: the window's middle is the Screen's (426.5, 240).
    const std::string json = Read(end);
    EXPECT_NE(json.find(R"("firstTouch":[426.5,240])"), std::string::npos) << json;
    std::filesystem::remove(end);
    std::filesystem::remove(prefs);
}

// Everything a dump says but the real time it took.
std::string WithoutRealTime(const std::string& json) {
    return std::regex_replace(json, std::regex(R"re("realTime":[0-9.e+-]+,)re"), "");
}

TEST(Runner, APadWalksAndLooksAsTheKeyboardDoes) {
    const std::string prefs = Temp("runner-pad-prefs"), padDump = Temp("runner-pad.json"),
                      keysDump = Temp("runner-keys.json");
    {
        PreferenceStore store(prefs);
        store.SetString("Input.lookRight", "L");
        store.SetString("Input.lookUp", "I");
        ASSERT_TRUE(store.Save());
    }
    for (const auto& [script, dump] : {std::pair{"tests/content/app/pad_walk_and_look.input", padDump},
                                       std::pair{"tests/content/app/keys_walk_and_look.input", keysDump}})
        EXPECT_EQ(RunWith({"--headless", "--scene-file", "tests/content/player/room.yaml", "--frames", "150",
                           "--input", script, "--dump-at-exit", dump, "--prefs", prefs, "--seed", "1"}),
                  0);
    const std::string pad = WithoutRealTime(Read(padDump)), keys = WithoutRealTime(Read(keysDump));
    ASSERT_FALSE(pad.empty());
    EXPECT_TRUE(pad == keys) << "the pad's run and the keyboard's differ";
    // The look turned at 120 degrees a second of 1/60 s frames, 2 degrees a frame: 50 frames to
    // the right (frames 10 to 59) are 100 degrees of yaw, 20 frames up (60 to 79) 40 of pitch,
    // up being negative. The walk bent from the spawn's heading (+Z) towards +X meanwhile.
    EXPECT_NE(pad.find(R"("rotation":[-40,100])"), std::string::npos) << "the look did not turn as timed";
    std::smatch m;
    ASSERT_TRUE(std::regex_search(pad, m, std::regex(R"re("name":"Player".*?"position":\[([-0-9.e]+),)re")));
    EXPECT_GT(std::stod(m[1]), 1.0) << "the body did not walk";
    std::filesystem::remove(prefs);
}

TEST(Runner, AScriptedMicrophoneHearsTheFileAtTheFramesPaceThenSilence) {
    const std::string sound = Temp("runner-sound.wav"), scene = Temp("runner-mic.yaml"),
                      dump = Temp("runner-mic.json");
    // Half a second at 0.5, at 22050 Hz: resampled to the probe's 8 kHz.
    std::string error;
    ASSERT_TRUE(
        SaveAudioClip(*AudioClip::Create("tone", std::vector<float>(11025, 0.5f), 1, 22050), sound, error))
        << error;
    std::ofstream(scene) << "objects:\n  - name: Probe\n    components:\n      - type: MicrophoneProbe\n";
    EXPECT_EQ(RunWith({"--headless", "--scene-file", scene, "--frames", "121", "--microphone", sound,
                       "--dump-at-exit", dump, "--prefs", Temp("runner-prefs")}),
              0);
    // The recording opens in frame 1; the file is heard from frame 2 on, 1/60 s a frame: 120
    // frames are 2 s, the first half second of them loud.
    const std::string json = Read(dump);
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(json, m, std::regex(R"re("heardSeconds":([0-9.]+),"loudSeconds":([0-9.]+))re")))
        << json;
    EXPECT_NEAR(std::stod(m[1]), 2.0, 0.01);
    EXPECT_NEAR(std::stod(m[2]), 0.5, 0.01);
    for (const std::string& path : {sound, scene, dump})
        std::filesystem::remove(path);
    EXPECT_EQ(RunWith({"--headless", "--scene-file", "tests/content/app/walker.yaml", "--microphone",
                       Temp("no-such-sound.wav"), "--frames", "1"}),
              2);
}

TEST(Runner, BadArgumentsAndBadContentExitWithTwo) {
    const std::string badScript = Temp("bad.input");
    std::ofstream(badScript) << "1 tap 1 2\n2 wiggle\n";
    const std::string badScene = Temp("bad-scene.yaml");
    std::ofstream(badScene) << "objects:\n  - name: A\n    components:\n      - type: Missing\n";
    // What a behaviour finds wrong as it wakes is bad content too, though the loader took the file.
    const std::string wakesWrong = Temp("wakes-wrong.yaml");
    std::ofstream(wakesWrong) << "objects:\n  - name: A\n    components:\n      - type: MeshCollider\n"
                                 "        primitive: pyramid\n";
    const std::string twoDocuments = Temp("two-documents.yaml"), twiceKeyed = Temp("twice-keyed.yaml"),
                      notUtf8 = Temp("not-utf8.yaml"), nanScript = Temp("nan.input");
    std::ofstream(twoDocuments) << "objects:\n  - name: A\n---\nobjects: []\n";
    std::ofstream(twiceKeyed) << "objects:\n  - name: A\n    name: B\n";
    std::ofstream(notUtf8) << "objects:\n  - name: \"Caf\xe9\"\n";
    std::ofstream(nanScript) << "1 tap nan 5\n";
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--frames", "ten"},
             {"--bogus"},
             {"--size", "0x10"},
             {"--headless", "--scene-file", "tests/content/app/walker.yaml", "--input", badScript},
             {"--headless", "--scene-file", badScene, "--frames", "1"},
             {"--headless", "--scene-file", wakesWrong, "--frames", "1"},
             {"--headless", "--scene-file", twoDocuments, "--frames", "1"},
             {"--headless", "--scene-file", twiceKeyed, "--frames", "1"},
             {"--headless", "--scene-file", notUtf8, "--frames", "1"},
             {"--headless", "--scene-file", "tests/content/app/walker.yaml", "--frames", "1", "--input",
              nanScript},
             {"--headless", "--scene", "No/Such/Scene", "--frames", "1"},
             // Nothing a run was asked to write may be silently missing at its end.
             {"--headless", "--scene-file", "tests/content/app/walker.yaml", "--frames", "1", "--dump",
              "1:/no/such/folder/d.json"},
             {"--headless", "--scene-file", "tests/content/app/walker.yaml", "--frames", "1",
              "--dump-at-exit", "/tmp"},
             {"--headless", "--scene-file", "tests/content/app/walker.yaml", "--frames", "1", "--screenshot",
              "1:/no/such/s.png"},
             {"--headless", "--scene-file", "tests/content/app/walker.yaml", "--frames", "1", "--log",
              "/no/such/folder/log"},
             {"--headless", "--scene-file", "tests/content/app/walker.yaml", "--frames", "1", "--input",
              "/tmp"},
             {"--headless", "--scene-file", ""},
             {"--headless", "--scene-file", "/tmp", "--frames", "1"},
             // The autopilot plays its own input, and its replay must be writable.
             {"--headless", "--autoplay", "--input", "tests/content/app/walk.input"},
             {"--headless", "--autoplay", "--frames", "1", "--replay", "/no/such/folder/r.input"},
         })
        EXPECT_EQ(RunWith(args), 2) << args[0];
}

TEST(Runner, AWindowWithoutADisplayIsAnErrorNotAnInvisibleRun) {
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name)) {
            saved.emplace_back(name, value);
            unsetenv(name);
        }
    EXPECT_EQ(RunWith({"--scene-file", "tests/content/app/walker.yaml", "--frames", "1", "--prefs",
                       Temp("runner-prefs")}),
              2);
    for (const auto& [name, value] : saved)
        setenv(name.c_str(), value.c_str(), 1);
}

TEST(Runner, AnEngineErrorGivesExitCodeOne) {
    const std::string scene = Temp("throwing.yaml");
    std::ofstream(scene)
        << "objects:\n  - name: A\n    components:\n      - type: ThrowsOnFrame\n        frame: 3\n";
    Log::ClearEngineError();
    EXPECT_EQ(
        RunWith({"--headless", "--scene-file", scene, "--frames", "10", "--prefs", Temp("runner-prefs")}), 1);
    Log::ClearEngineError();
}

}  // namespace
}  // namespace lk
