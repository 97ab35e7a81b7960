// The item layouts and the gear box played through the runner: four seeds draw the game scene's
// four layouts, each item standing where its layout puts it in the dump; the gear box's scripted
// run fits the three gears and opens the box.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/options.h"
#include "app/runner.h"
#include "engine/core.h"
#include "tests/support/run_folder.h"

namespace lk {
namespace {

class PropsRun : public test::RunFolderTest {
protected:
    // An item template's file name as its object is named: "nailgun_body" is "NailgunBody".
    static std::string ObjectName(const std::string& file) {
        std::string name;
        bool upper = true;
        for (char c : file) {
            if (c == '_') {
                upper = true;
                continue;
            }
            name += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        }
        return name;
    }
    static Vec3 PositionIn(const std::string& object) {
        Vec3 p{0};
        const size_t at = object.find("\"position\":[");
        if (at != std::string::npos)
            std::sscanf(object.c_str() + at, "\"position\":[%f,%f,%f]", &p.x, &p.y, &p.z);
        return p;
    }
};

TEST_F(PropsRun, FourSeedsDrawTheFourLayoutsAndEveryItemStandsWhereItsLayoutSaysInTheDump) {
    // With the engine's generator these seeds draw orders 1 to 4; any four different layouts would
    // do, and the dumps must show each one's items at its places.
    std::set<std::string> drawn;
    for (uint64_t seed : {3u, 1u, 7u, 2u}) {
        app::Options options;
        options.headless = true;
        options.scene = "Scenes/Bazovaya";
        options.frames = 2;
        options.seed = seed;
        options.preferencesPath = Path("prefs");
        options.dumpAtExit = Path("dump.json");
        ASSERT_EQ(app::Run(options), 0) << seed;
        const std::string json = Dump();
        std::smatch name;
        ASSERT_TRUE(std::regex_search(json, name, std::regex(R"re("selectedOrderName":"(Order \d)")re")))
            << seed;
        drawn.insert(name[1]);
        // The drawn layout's own record in the dump, then each placement's item at its place: x and
        // z exactly, y within what a loose item settles in two frames.
        const size_t record = json.find("\"orderName\":\"" + std::string(name[1]) + "\"");
        ASSERT_NE(record, std::string::npos);
        const std::string placements =
            json.substr(record, json.find("}]}", json.find("\"placements\"", record)) - record);
        const std::regex placement(
            R"re("itemTemplate":"templates/items/(\w+)\.yaml","position":\[([-\d.e]+),([-\d.e]+),([-\d.e]+)\])re");
        int checked = 0;
        for (std::sregex_iterator it(placements.begin(), placements.end(), placement), end; it != end; ++it) {
            const std::string item = ObjectName((*it)[1]);
            const Vec3 want{std::stof((*it)[2]), std::stof((*it)[3]), std::stof((*it)[4])};
            const Vec3 at = PositionIn(ObjectIn(json, item));
            EXPECT_NEAR(at.x, want.x, 0.01f) << name[1] << ": " << item;
            EXPECT_NEAR(at.z, want.z, 0.01f) << name[1] << ": " << item;
            EXPECT_NEAR(at.y, want.y, 0.1f) << name[1] << ": " << item;
            ++checked;
        }
        EXPECT_EQ(checked, 13) << name[1];
    }
    EXPECT_EQ(drawn.size(), 4u);
}

TEST_F(PropsRun, TheGearBoxRunFitsTheThreeGearsAndOpensTheBox) {
    app::Options options;
    options.headless = true;
    options.sceneFile = "tests/content/puzzles/gear_box_run.yaml";
    options.inputPath = "tests/content/puzzles/gear_box_run.input";
    options.frames = 440;
    options.seed = 5;
    options.preferencesPath = Path("prefs");
    options.dumpAtExit = Path("dump.json");
    Log::Capture log;
    ASSERT_EQ(app::Run(options), 0);
    for (const char* line :
         {"Gear Gear1 installed: 1 of 3", "Gear Gear2 installed: 2 of 3", "Gear Gear3 installed: 3 of 3",
          "Gear box open: GearBox/Barrier no longer bars the way."})
        EXPECT_TRUE(log.Contains(line, LogLevel::Info)) << line;
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.message;
    const std::string json = Dump();
    EXPECT_NE(ObjectIn(json, "GearBox").find("\"installedGears\":3"), std::string::npos);
    EXPECT_NE(ObjectIn(json, "GearBox/Barrier").find(R"("type":"BoxCollider","enabled":false)"),
              std::string::npos);
    for (const char* gear :
         {"GearBox/Gears/Spindle1/Gear1", "GearBox/Gears/Spindle2/Gear2", "GearBox/Gears/Spindle3/Gear3"})
        EXPECT_NE(ObjectIn(json, gear).find("\"active\":true"), std::string::npos) << gear;
    EXPECT_NE(json.find(R"("items":[null,null])"), std::string::npos) << "the gears left the inventory";
}

}  // namespace
}  // namespace lk
