// Preferences, the log's number formats, randomness and input scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core.h"
#include "tests/support/temp_folder.h"

namespace lk {
namespace {

std::string TempPath(const std::string& name) {
    return test::ProcessTempFolder().File(name);
}

TEST(Preferences, RoundTripWithDefaultsAndAwkwardStrings) {
    const std::string path = TempPath("round-trip");
    std::filesystem::remove(path);
    {
        PreferenceStore prefs(path);
        EXPECT_EQ(prefs.GetInt("GameMode", 2), 2);
        prefs.SetInt("GameMode", 4);
        prefs.SetFloat("Sensitivity", 0.1f);
        prefs.SetString("SelectedLanguage", "ru\ttab\nline\\slash");
        prefs.SetInt("Gone", 1);
        prefs.DeleteKey("Gone");
        ASSERT_TRUE(prefs.Save());
    }
    PreferenceStore again(path);
    EXPECT_EQ(again.GetInt("GameMode"), 4);
    EXPECT_EQ(again.GetFloat("Sensitivity"), 0.1f);  // shortest form reads back exactly
    EXPECT_EQ(again.GetString("SelectedLanguage"), "ru\ttab\nline\\slash");
    EXPECT_FALSE(again.HasKey("Gone"));
    EXPECT_EQ(again.GetFloat("GameMode", 7.0f), 7.0f);  // wrong type reads as the default
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(Preferences, CorruptFileGivesDefaultsAndAWarning) {
    for (const char* text : {"garbage", "latchkey-preferences 1\ni\tGameMode\tnot-a-number\n",
                             "latchkey-preferences 1\nx\tKey\t1\n", ""}) {
        const std::string path = TempPath("corrupt");
        std::ofstream(path) << text;
        Log::Capture capture;
        PreferenceStore prefs(path);
        EXPECT_EQ(prefs.GetInt("GameMode", 2), 2) << text;
        EXPECT_TRUE(capture.Contains("unreadable", LogLevel::Warning)) << text;
    }
}

// A fresh folder of its own for each test, removed at the end.
class PreferenceFolder {
public:
    PreferenceFolder() {
        char pattern[] = "/tmp/latchkey-prefs-XXXXXX";
        EXPECT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    ~PreferenceFolder() { std::filesystem::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path dir_;
};

TEST(Preferences, EveryLineThatReadsIsKeptAndABadOneIsSkippedByItsLineNumber) {
    PreferenceFolder folder;
    const std::string path = folder.Path("preferences");
    // A byte-order mark, CRLF line ends, and three bad lines among good ones: an integer past 32
    // bits (line 3), a float past the largest (line 5) and a line of the wrong shape (line 6).
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBFlatchkey-preferences 1\r\n"
                                             "i\tGameMode\t4\r\n"
                                             "i\tHuge\t4294967296\r\n"
                                             "f\tSensitivity\t0.25\r\n"
                                             "f\tFar\t1e999\r\n"
                                             "nonsense\r\n"
                                             "s\tSelectedLanguage\tru\r\n";
    Log::Capture capture;
    PreferenceStore prefs(path);
    EXPECT_EQ(prefs.GetInt("GameMode"), 4);
    EXPECT_EQ(prefs.GetFloat("Sensitivity"), 0.25f);
    EXPECT_EQ(prefs.GetString("SelectedLanguage"), "ru");
    EXPECT_FALSE(prefs.HasKey("Huge"));
    EXPECT_FALSE(prefs.HasKey("Far"));
    for (const int line : {3, 5, 6})
        EXPECT_TRUE(capture.Contains(path + ":" + std::to_string(line) + ": unreadable line skipped",
                                     LogLevel::Warning))
            << line;
    EXPECT_EQ(capture.Count("unreadable line skipped"), 3u);
}

TEST(Preferences, AFileThatCannotBeReadIsNeverSavedOverButKeptBeside) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"another program's file",
         [](const std::string& path) { std::ofstream(path) << "[settings]\nmode=4\n"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreferenceFolder folder;
        const std::string path = folder.Path("preferences");
        c.make(path);
        const auto kind = std::filesystem::symlink_status(path).type();
        Log::Capture capture;
        PreferenceStore prefs(path);  // a pipe must not hang here
        EXPECT_TRUE(capture.Contains("is unreadable", LogLevel::Warning));
        EXPECT_EQ(prefs.GetInt("GameMode", 2), 2);
        prefs.SetInt("GameMode", 3);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(std::filesystem::symlink_status(path + ".bad").type(), kind) << "kept beside, untouched";
        EXPECT_EQ(PreferenceStore(path).GetInt("GameMode"), 3);
    }
}

TEST(Preferences, ASymlinkedFileIsWrittenThroughToItsTarget) {
    PreferenceFolder folder;
    const std::string target = folder.Path("real"), link = folder.Path("preferences");
    std::ofstream(target) << "latchkey-preferences 1\ni\tGameMode\t1\n";
    std::filesystem::create_symlink("real", link);  // relative, as people make them
    PreferenceStore prefs(link);
    EXPECT_EQ(prefs.GetInt("GameMode"), 1);
    prefs.SetInt("GameMode", 4);
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(PreferenceFolder::Read(target).find("i\tGameMode\t4"), std::string::npos);
}

TEST(Preferences, ARelativeConfigHomeIsIgnored) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string keep = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
    EXPECT_EQ(PreferenceStore::DefaultPath(), home + "/.config/latchkey/preferences");
    setenv("XDG_CONFIG_HOME", "/abs/config", 1);
    EXPECT_EQ(PreferenceStore::DefaultPath(), "/abs/config/latchkey/preferences");
    if (saved)
        setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST(Preferences, UnsavedChangesAreWrittenWhenTheWorldEnds) {
    const std::string path = TempPath("quit");
    std::filesystem::remove(path);
    {
        WorldOptions o;
        o.preferencesPath = path;
        World world(o);
        world.Preferences().SetInt("TermsAccepted", 1);
    }
    EXPECT_EQ(PreferenceStore(path).GetInt("TermsAccepted"), 1);
}

TEST(Preferences, RequestedSavesCoalesceToAFewWritesASecondAndTheLastValueLands) {
    char pattern[] = "/tmp/latchkey-prefs-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    const std::string path = (dir / "preferences").string();
    const auto onDisk = [&] {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    {
        WorldOptions options;
        options.preferencesPath = path;
        World world(options);
        PreferenceStore& prefs = world.Preferences();
        // A drag that changes the value in each of 60 frames of a second. The first request is
        // written at the end of its frame; later ones wait until 0.25 s have passed since the
        // last write: writes near 0, 0.25, 0.5 and 0.75 s, and none in between.
        int writes = 0;
        std::string last = onDisk();
        for (int i = 1; i <= 60; ++i) {
            prefs.SetFloat("Sensitivity", float(i));
            prefs.RequestSave();
            world.Step(1.0f / 60);
            if (onDisk() != last)
                ++writes, last = onDisk();
        }
        EXPECT_GE(writes, 4);
        EXPECT_LE(writes, 5);
        EXPECT_TRUE(prefs.SaveRequested()) << "the drag's last change waits for its turn";
        for (int i = 0; i < 16; ++i)  // a quarter second later the final value is on disk
            world.Step(1.0f / 60);
        EXPECT_FALSE(prefs.SaveRequested());
        EXPECT_EQ(PreferenceStore(path).GetFloat("Sensitivity"), 60.0f);
        // A request the world had no frame left to write is written as it ends.
        prefs.SetInt("Volume", 3);
        prefs.RequestSave();
    }
    EXPECT_EQ(PreferenceStore(path).GetInt("Volume"), 3);
    std::filesystem::remove_all(dir);
}

TEST(Format, ValuesPrintAsTheGamesMessagesExpect) {
    EXPECT_EQ(ToText(0.1f), "0.1");
    EXPECT_EQ(ToText(3.0f), "3");
    EXPECT_EQ(ToText(true), "True");
    EXPECT_EQ(ToText(false), "False");
    // 0.125 and 0.375 are exact in binary, so they are true ties: half to even.
    EXPECT_EQ(ToText(Vec3(0.125f, 0.375f, -1.005f)), "(0.12, 0.38, -1.00)");
    EXPECT_EQ(Format("Mode {0}: {1} of {2}, {0}", "Hard", 2, 3.5f), "Mode Hard: 2 of 3.5, Hard");
    EXPECT_EQ(Format("{} then {}", 1, 2), "1 then 2");
    EXPECT_EQ(Format("{{literal}} {5}", 1), "{literal} {5}");
}

TEST(Random, SeededRangesRepeatAndKeepTheirBounds) {
    Random random(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(random.Range(0, 3));
    random.Seed(42);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(random.Range(0, 3), first[size_t(i)]);
    bool sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(0, 3);
        EXPECT_TRUE(v >= 0 && v < 3);  // exclusive top
        const float f = random.Range(1.0f, 1.0f + 1e-6f);
        EXPECT_TRUE(f >= 1.0f && f <= 1.0f + 1e-6f);
        sawTop |= random.Range(0, 2) == 1;
    }
    EXPECT_TRUE(sawTop);
    EXPECT_EQ(random.Range(5, 5), 5);
}

// A recorded seed and input script must replay the same game on any machine and library: the draws
// come from the 64-bit Mersenne Twister, whose outputs the C++ standard fixes, through our own
// reduction. For seed 42 its first output is 13930160852258120406, which is 406 modulo 1000;
// a change here breaks every recorded replay.
TEST(Random, ASeedDrawsTheSameNumbersEverywhere) {
    Random random(42);
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i)
        draws.push_back(random.Range(0, 1000));
    EXPECT_EQ(draws, (std::vector<int>{406, 824, 450, 662, 381, 428}));
    EXPECT_FLOAT_EQ(random.Range(0.0f, 1.0f), 0.791470647f);
}

// Each world draws from its own generator: what one scene draws never moves another's draws.
TEST(Random, EachWorldDrawsFromItsOwnSeed) {
    WorldOptions seeded;
    seeded.seed = 42;
    World one(seeded);
    World other(seeded);
    std::vector<int> fromOne, fromOther;
    for (int i = 0; i < 3; ++i) {
        fromOne.push_back(one.GetRandom().Range(0, 1000));
        fromOther.push_back(other.GetRandom().Range(0, 1000));
        fromOther.push_back(other.GetRandom().Range(0, 1000));
    }
    // Both are seed 42's draws above, each in its own order, however the two interleave.
    EXPECT_EQ(fromOne, (std::vector<int>{406, 824, 450}));
    EXPECT_EQ(fromOther, (std::vector<int>{406, 824, 450, 662, 381, 428}));
}

TEST(InputScript, BadLinesNameThePathAndLine) {
    struct Case {
        const char* text;
        const char* error;  // empty: valid
    };
    for (Case c :
         {Case{"# comment only\n\n10 tap 5 5\n", ""},
          Case{"1 down 0 1 2\n2 move 0 3 4 # trailing\n3 up 0 3 4\n4 key down Shift\n5 joystick 0 -1\n", ""},
          Case{"1 tap 5\n", "s.txt:1: 'tap' takes X Y"},
          Case{"\n\nx tap 1 2\n", "s.txt:3: expected a frame number"},
          Case{"1 joystick 2 0\n", "s.txt:1: joystick values must lie in -1..1"},
          Case{"1 fly 0 0\n", "s.txt:1: unknown event 'fly'"}, Case{"1 key left A\n", "s.txt:1: 'key' takes"},
          // A number that is not finite would reach the player's look and position.
          Case{"1 tap 5 5\n2 tap nan 5\n", "s.txt:2: 'tap' takes X Y"},
          Case{"1 down 0 inf 3\n", "s.txt:1: 'down' takes FINGER X Y"},
          Case{"1 joystick nan 0\n", "s.txt:1: 'joystick' takes H V"},
          Case{"1 move 0 1 -infinity\n", "s.txt:1: 'move' takes FINGER X Y"},
          // A tap on the last frame would release on a frame past the end of time.
          Case{"9223372036854775807 tap 1 1\n", "s.txt:1: expected a frame number"}}) {
        InputScript script;
        std::string error;
        const bool ok = InputScript::Parse(c.text, "s.txt", script, error);
        EXPECT_EQ(ok, std::string(c.error).empty()) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(InputScript, AFolderOrAPipeIsNotAScript) {
    PreferenceFolder folder;
    const std::string dir = folder.Path("scripts"), pipe = folder.Path("pipe");
    std::filesystem::create_directory(dir);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {dir, pipe}) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(InputScript::Load(path, script, error));  // the pipe would hang on open
        EXPECT_EQ(error, path + ":0: not a regular file");
    }
}

TEST(Input, TouchPhasesFollowTheFingerOverFrames) {
    Input input;
    auto event = [](InputEvent::Kind k, float x) { return InputEvent{k, 0, {x, 10}, {}}; };
    std::vector<TouchPhase> phases;
    std::vector<std::vector<InputEvent>> frames = {{event(InputEvent::Kind::Down, 0)},
                                                   {},
                                                   {event(InputEvent::Kind::Move, 5)},
                                                   {event(InputEvent::Kind::Up, 5)},
                                                   {}};
    for (auto& events : frames) {
        for (auto& e : events)
            input.Queue(e);
        input.Sample();
        phases.push_back(input.TouchCount() ? input.GetTouch(0).phase : TouchPhase::Cancelled);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                               TouchPhase::Ended, TouchPhase::Cancelled /* gone */}));
    // A press and a lift in one frame still give a Began frame, then an Ended one.
    input.Queue(event(InputEvent::Kind::Down, 1));
    input.Queue(event(InputEvent::Kind::Up, 1));
    input.Sample();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.Sample();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace lk
