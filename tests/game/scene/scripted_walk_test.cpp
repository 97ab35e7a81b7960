// The game scene played as a person would, through the runner: a scripted walk from the hall.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/options.h"
#include "app/runner.h"
#include "engine/core.h"
#include "tests/support/temp_folder.h"

namespace lk {
namespace {

std::string Temp(const std::string& name) {
    static test::TempFolder folder;  // this process's own, removed with everything in it at exit
    return folder.File(name);
}

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(GameScene, AScriptedWalkSprintsCrawlsIntoTheStoreroomAndPicksUpTheScissors) {
    const std::string dump = Temp("walk.json"), prefs = Temp("walk-prefs");
    std::vector<std::string> args = {
        "latchkey",       "--headless", "--scene", "Scenes/Bazovaya",
        "--frames",       "1960",       "--input", "tests/content/game/walk_to_scissors.input",
        "--dump-at-exit", dump,         "--prefs", prefs,
        "--seed",         "4"};  // draws the first item layout: the scissors on the storeroom's shelf
    {
        // A second game: the tutorial ran in the first, so control comes right after the intro.
        // The screen's default render scale (half, at 1280x720) stays: taps and drags are the
        // window's, and turn and land the same at any scale.
        PreferenceStore store(prefs);
        store.SetInt("TutorialCompleted", 1);
        store.Save();
    }
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    app::Options options;
    std::string error;
    ASSERT_TRUE(app::ParseOptions(int(argv.size()), argv.data(), options, error)) << error;
    Log::Capture log;
    ASSERT_EQ(app::Run(options), 0);

    // Shift's finger rests in the run area from frame 1030 to 1090 with the joystick pushed: a sprint.
    EXPECT_TRUE(log.Contains("Running started", LogLevel::Info));
    EXPECT_TRUE(log.Contains("Running stopped", LogLevel::Info));
    // The crawlway's zone sets the squat height and camera offset of the house's content.
    EXPECT_TRUE(log.Contains("Entered SquatZone: height=0.9, camOffset=-0.45", LogLevel::Info));
    EXPECT_TRUE(log.Contains("Exited SquatZone: restoring height and camera", LogLevel::Info));
    // The tap at frame 1920 lands on the scissors on the storeroom shelf, within reach.
    EXPECT_TRUE(log.Contains("Item added to inventory: Scissors", LogLevel::Info));
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.message;

    // The storeroom lies at x -8..-5, z -6..0 of the ground floor, the crawlway along its west wall
    // (x -7.85..-6.85, z 0..-3, docs/house.md): the body ends east of it, by the shelf.
    std::smatch m;
    const std::string json = Read(dump);
    const std::regex player(
        R"re("path":"Player","name":"Player".*?"position":\[([-0-9.e]+),([-0-9.e]+),([-0-9.e]+)\])re");
    ASSERT_TRUE(std::regex_search(json, m, player));
    const Vec3 at(std::stof(m[1]), std::stof(m[2]), std::stof(m[3]));
    EXPECT_TRUE(at.x > -8.0f && at.x < -5.0f) << at.x;
    EXPECT_TRUE(at.z > -6.0f && at.z < 0.0f) << at.z;
    EXPECT_GT(at.x, -6.85f);
    EXPECT_NEAR(at.y, 0.0f, 0.1f);
    EXPECT_NE(json.find(R"("items":["Scissors",null])"), std::string::npos);
    EXPECT_NE(
        json.find(R"("path":"Scissors","name":"Scissors","tag":"Scissors","layer":"Item","active":false)"),
        std::string::npos);
}

}  // namespace
}  // namespace lk
