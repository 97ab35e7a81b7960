// The autopilot plays a Practice game through the runner, from the intro on, with a fixed seed:
// it must escape, with every wire cut, every part fitted and both combinations read, and its
// replay, played with --input, must do the same things at the same frames.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "engine/core.h"

namespace lk {
namespace {

class Autoplay : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/latchkey-autoplay-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        PreferenceStore store(Path("prefs"));
        store.SetInt("GameMode", 0);  // Practice: no enemy
        store.SetInt("TutorialCompleted", 1);
        store.Save();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    app::Options GameOptions() const {
        app::Options options;
        options.headless = true;
        options.scene = "Scenes/Bazovaya";
        options.seed = 3;  // draws the first item layout, the one the route is proven on
        options.frames = 24000;  // 400 s of game time; the bot escapes in about 200
        options.preferencesPath = Path("prefs");
        return options;
    }
    // The frames at which the game logged each of `lines`, -1 for a line it never logged.
    static std::vector<int64_t> FramesOf(const Log::Capture& log, const std::vector<std::string>& lines) {
        std::vector<int64_t> frames;
        for (const std::string& wanted : lines) {
            int64_t frame = -1;
            for (const auto& line : log.Lines())
                if (line.message == wanted) {
                    frame = line.frame;
                    break;
                }
            frames.push_back(frame);
        }
        return frames;
    }

    std::filesystem::path dir_;
};

TEST_F(Autoplay, APracticeGameEscapesAndItsReplayPlaysTheSame) {
    // What the bot does, in the order it does it: the first wire cut, the first two parts fitted
    // (the stretch the replay is played over), then the rest of the escape.
    const std::vector<std::string> milestones = {"Trap wire has been cut: Wire",
                                                 "Valve 2 used",
                                                 "Red Lever used",
                                                 "Blue Lever used",
                                                 "Safe opened!",
                                                 "Valve 1 used",
                                                 "Hatch opened successfully.",
                                                 "Yellow Lever used",
                                                 "Switch panel solved",
                                                 "The good ending starts."};
    constexpr size_t kReplayed = 3;
    app::Options autoplay = GameOptions();
    autoplay.autoplay = true;
    autoplay.replayPath = Path("replay.input");
    std::vector<int64_t> live;
    {
        Log::Capture log;
        testing::internal::CaptureStdout();
        EXPECT_EQ(app::Run(autoplay), 0);
        const std::string outcome = testing::internal::GetCapturedStdout();
        EXPECT_EQ(outcome.rfind("escaped: ", 0), 0u) << outcome;
        // No knockout and no dynamite: all three stars.
        EXPECT_NE(outcome.find("knockouts 0, explosions 0, stars 3"), std::string::npos) << outcome;
        EXPECT_EQ(log.Count("Trap wire has been cut: Wire"), 3u);
        EXPECT_EQ(log.Count("Arrow shot from: "), 0u);
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, LogLevel::Error) << line.message;
        live = FramesOf(log, milestones);
    }
    for (size_t i = 0; i < live.size(); ++i)
        EXPECT_GT(live[i], 0) << milestones[i];
    for (size_t i = 1; i < live.size(); ++i)
        EXPECT_LT(live[i - 1], live[i]) << milestones[i];

    // The replay is an ordinary input script: the same seed plays the same game. Its first
    // stretch is played (the whole would double the test's time).
    app::Options replay = GameOptions();
    replay.inputPath = Path("replay.input");
    replay.frames = live[kReplayed - 1] + 1;
    Log::Capture log;
    EXPECT_EQ(app::Run(replay), 0);
    const std::vector<std::string> played(milestones.begin(), milestones.begin() + kReplayed);
    EXPECT_EQ(FramesOf(log, played), std::vector<int64_t>(live.begin(), live.begin() + kReplayed));
}

}  // namespace
}  // namespace lk
