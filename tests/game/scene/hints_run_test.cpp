// The hint button played through the runner in the game scene: a free glow, then a paid one through
// the advertising stand-in's rewarded ad, and everything given back at the end.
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

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fields of the first behaviour of `type` in a dump.
std::string BehaviourIn(const std::string& json, const std::string& type) {
    const size_t at = json.find("\"type\":\"" + type + "\"");
    return at == std::string::npos ? "" : json.substr(at, json.find("\"type\"", at + 8) - at);
}

size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(HintsRun, TwoPressesGlowFreeThenPaidAndGiveEverythingBack) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hints-run-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        PreferenceStore store((dir / "prefs").string());
        store.SetInt("GameMode", 0);  // no enemy to cut the run short
        store.SetInt("TutorialCompleted", 1);
        store.Save();
    }
    app::Options options;
    options.headless = true;
    options.scene = "Scenes/Bazovaya";
    options.frames = 2850;
    options.seed = 5;
    options.inputPath = "tests/content/items/hint_glow.input";
    options.preferencesPath = (dir / "prefs").string();
    options.dumps = {{1010, (dir / "glow.json").string()}};
    options.dumpAtExit = (dir / "end.json").string();
    Log::Capture log;
    ASSERT_EQ(app::Run(options), 0);

    // The second press's gate, once: the ad shows, pays and is closed.
    for (const char* line : {"Rewarded ad displayed.", "Rewarded ad reward received.", "Rewarded ad hidden."})
        EXPECT_EQ(log.Count(line), 1u) << line;
    EXPECT_EQ(log.Count("Rewarded ad not ready after waiting."), 0u);
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.message;

    // 10 frames into the free glow the house's objects draw on the Highlight layer (12).
    const std::string glow = Read(dir / "glow.json");
    EXPECT_GT(Occurrences(glow, "\"renderLayer\":12"), 40u);
    EXPECT_NE(BehaviourIn(glow, "ObjectHighlight").find("\"highlightClickCount\":1"), std::string::npos);
    // At the end both glows are over: every renderer follows its object again, the lock is off.
    const std::string end = Read(dir / "end.json");
    EXPECT_EQ(Occurrences(end, "\"renderLayer\":12"), 0u);
    const std::string yellow = "\"emissionColor\":[1,0.9215686321258545,0.01568627543747425,1]";
    EXPECT_GT(Occurrences(glow, yellow), 40u);
    EXPECT_EQ(Occurrences(end, yellow), 0u);
    const std::string highlight = BehaviourIn(end, "ObjectHighlight");
    EXPECT_NE(highlight.find("\"highlightClickCount\":2"), std::string::npos) << highlight;
    EXPECT_NE(highlight.find("\"isCooldown\":false"), std::string::npos) << highlight;
    EXPECT_NE(highlight.find("\"isRewarded\":true"), std::string::npos) << highlight;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lk
