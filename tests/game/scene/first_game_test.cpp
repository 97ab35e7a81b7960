// A first game played as a person would, through the runner: the intro, the tutorial, and the
// pause menu's sensitivity slider, checked in the preference file and the dump. Practice mode, so
// that no enemy interrupts the tutorial of a player who stands still in the hall.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/options.h"
#include "app/runner.h"
#include "engine/core.h"

namespace lk {
namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(GameScene, AFirstGameCompletesTheTutorialAndThePauseMenuStoresTheNewSensitivity) {
    char pattern[] = "/tmp/latchkey-first-game-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    const std::string dump = (dir / "dump.json").string(), prefs = (dir / "prefs").string();
    std::vector<std::string> args = {
        "latchkey",       "--headless", "--scene", "Scenes/Bazovaya",
        "--frames",       "2600",       "--input", "tests/content/game/first_game.input",
        "--dump-at-exit", dump,         "--prefs", prefs,
        "--seed",         "5"};
    {
        PreferenceStore store(prefs);
        store.SetInt("GameMode", 0);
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

    EXPECT_EQ(log.Count("Intro: the player has control."), 1u);
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.message;
    EXPECT_TRUE(log.Contains("Running started", LogLevel::Info)) << "the run step was done";
    PreferenceStore stored(prefs);
    EXPECT_EQ(stored.GetInt("TutorialCompleted"), 1);
    // Dragged from 9 to x 760 of the slide area's 483..797: 2 + 18 × 0.88, about 17.9.
    const float sensitivity = stored.GetFloat("Sensitivity");
    EXPECT_GT(sensitivity, 16.5f);
    EXPECT_LT(sensitivity, 19.0f);

    // The player's movement took the same value, and the game runs again.
    const std::string json = Read(dump);
    std::smatch m;
    const std::regex movement(R"re("type":"PlayerMovement".*?"sensitivity":([-0-9.e]+))re");
    ASSERT_TRUE(std::regex_search(json, m, movement));
    EXPECT_FLOAT_EQ(std::stof(m[1]), sensitivity);
    EXPECT_NE(json.find(R"("timeScale":1)"), std::string::npos);
    EXPECT_NE(json.find(R"("IsPaused":false)"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lk
