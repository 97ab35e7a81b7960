// The cellar's lever machine and valves played through the runner as a person would: the handles
// and wheels tapped, taken into the hand and walked into their sockets, then up to the hall.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/options.h"
#include "app/runner.h"
#include "engine/core.h"
#include "tests/support/run_folder.h"

namespace lk {
namespace {

class CellarRun : public test::RunFolderTest {
protected:
    // The fields of the behaviour `type` within an object's text.
    static std::string BehaviourIn(const std::string& object, const std::string& type) {
        const size_t at = object.find("\"type\":\"" + type + "\"");
        return at == std::string::npos ? "" : object.substr(at, object.find("\"type\"", at + 8) - at);
    }
};

TEST_F(CellarRun, EveryHandleAndWheelFittedLightsTheEscapeDoorsLampsAAndB) {
    app::Options options;
    options.headless = true;
    options.sceneFile = "tests/content/escape/cellar_run.yaml";
    options.inputPath = "tests/content/escape/cellar_run.input";
    options.frames = 1300;
    options.seed = 5;
    options.preferencesPath = Path("prefs");
    options.dumpAtExit = Path("dump.json");
    Log::Capture log;
    ASSERT_EQ(app::Run(options), 0);

    for (const char* line : {"Blue Lever used", "Yellow Lever used", "Red Lever used", "Valve 2 used",
                             "Valve 1 used", "All levers used, activating main indicator with delay",
                             "Both valves used, activating indicator with delay"})
        EXPECT_TRUE(log.Contains(line, LogLevel::Info)) << line;
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.message;

    const std::string json = Dump();
    const std::string indicators = ObjectIn(json, "Escape/Indicators");
    EXPECT_NE(BehaviourIn(indicators, "IndicatorA").find("\"isActive\":true"), std::string::npos);
    EXPECT_NE(BehaviourIn(indicators, "IndicatorB").find("\"isActive\":true"), std::string::npos);
    // The switch panel is not in this run: its lamp stays dark.
    EXPECT_NE(BehaviourIn(indicators, "IndicatorC").find("\"isActive\":false"), std::string::npos);
    const std::string levers = BehaviourIn(ObjectIn(json, "Player"), "LeverInteraction");
    EXPECT_NE(levers.find("\"NumberOfLeversActivated\":3"), std::string::npos) << levers;
    // Every fitted part has left the world and the inventory: nothing floats where the hand was.
    for (const char* part : {"RedLever", "YellowLever", "BlueLever", "Valve1", "Valve2"})
        EXPECT_NE(ObjectIn(json, part).find("\"active\":false"), std::string::npos) << part;
    EXPECT_NE(json.find(R"("items":[null,null])"), std::string::npos);
}

}  // namespace
}  // namespace lk
