// The game started as a player starts it, through the runner and without naming a scene: a first
// launch taps through the terms, the mode menu and Play, and the loading screen enters the house.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/options.h"
#include "app/runner.h"
#include "engine/core.h"

namespace lk {
namespace {

TEST(FrontEnd, AFirstLaunchFromTheSplashChoosesEasyAndReachesTheGame) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("latchkey-front-end-run-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string dump = (folder / "dump.json").string(), prefs = (folder / "prefs").string();
    std::vector<std::string> args = {
        "latchkey", "--headless", "--frames",       "800", "--input", "tests/content/flow/front_end.input",
        "--prefs",  prefs,        "--dump-at-exit", dump};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    app::Options options;
    std::string error;
    ASSERT_TRUE(app::ParseOptions(int(argv.size()), argv.data(), options, error)) << error;
    EXPECT_EQ(options.scene, "Splash") << "the game starts at its title card";
    Log::Capture log;
    ASSERT_EQ(app::Run(options), 0);

    EXPECT_TRUE(log.Contains("Animation ended, loading scene...", LogLevel::Info));
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.message;
    std::stringstream json;
    json << std::ifstream(dump).rdbuf();
    EXPECT_NE(json.str().find(R"("scene":"Scenes/Bazovaya")"), std::string::npos);
    const PreferenceStore stored(prefs);
    EXPECT_EQ(stored.GetInt("GameMode", -1), 1) << "Easy";
    EXPECT_EQ(stored.GetInt("TermsAccepted"), 1);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lk
