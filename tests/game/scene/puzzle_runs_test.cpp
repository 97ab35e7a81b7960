// The puzzles played through the runner as a person would: a first run reads what this seed drew
// from the log, a second run with the same seed plays a touch script made from it. The nail gun is
// played the same way against the enemy.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/options.h"
#include "app/runner.h"
#include "engine/core.h"
#include "engine/render.h"
#include "tests/support/run_folder.h"

namespace lk {
namespace {

class PuzzleRuns : public test::RunFolderTest {
protected:
    // Runs the room for `frames` with seed 11 and the script, if any; the log is kept.
    void Run(const std::string& scene, int frames, const std::string& script = "") {
        app::Options options;
        options.headless = true;
        options.sceneFile = scene;
        options.frames = frames;
        options.seed = 11;
        options.preferencesPath = Path("prefs");
        options.dumpAtExit = Path("dump.json");
        if (!script.empty()) {
            std::ofstream(Path("run.input")) << script;
            options.inputPath = Path("run.input");
        }
        log_.reset();  // captures nest: the old one goes before the new one starts
        log_ = std::make_unique<Log::Capture>();
        ASSERT_EQ(app::Run(options), 0);
    }
    // The numbers of the first log line starting with `prefix`, read as the game wrote them.
    std::vector<int> NumbersAfter(const std::string& prefix) const {
        for (const auto& line : log_->Lines())
            if (line.message.rfind(prefix, 0) == 0) {
                std::vector<int> numbers;
                const std::regex number("[0-9]+");
                const std::string rest = line.message.substr(prefix.size());
                for (std::sregex_iterator it(rest.begin(), rest.end(), number), end; it != end; ++it)
                    numbers.push_back(std::stoi(it->str()));
                return numbers;
            }
        return {};
    }
    // Where a point of the room shows on the 1280x720 screen of the run, from its own camera.
    Vec2 ScreenPointIn(const std::string& scene, const std::string& objectPath) {
        World world;
        std::string error;
        EXPECT_TRUE(world.LoadSceneNow(scene, error)) << error;
        world.Step(1.0f / 60);
        return Vec2(Camera::Main(world)->WorldToScreenPoint(world.FindByPath(objectPath)->Position()));
    }

    std::unique_ptr<Log::Capture> log_;
};

// A script entering `code` on the safe: the tap on the safe at frame 10, the glide's second, then
// one tap every 6 frames. The first tap on the right turns the dial clockwise and fixes that side;
// the number n sits at position (10 - n/10) mod 10, reached by clockwise steps; a tap on the left
// enters it.
std::string SafeScript(Vec2 safe, const std::vector<int>& code) {
    std::ostringstream s;
    s << "10 tap " << safe.x << " " << safe.y << "\n";
    int frame = 90, position = 0;
    const auto tap = [&](int x) {
        s << frame << " tap " << x << " 300\n";
        frame += 6;
    };
    tap(1000);
    position = 1;
    for (int n : code) {
        const int target = (10 - n / 10) % 10;
        for (int steps = (target - position + 10) % 10; steps > 0; --steps)
            tap(1000);
        position = target;
        tap(300);
    }
    return s.str();
}

constexpr const char* kSafeRoom = "tests/content/puzzles/safe_room.yaml";
constexpr const char* kPanelRoom = "tests/content/puzzles/panel_room.yaml";
constexpr const char* kLetterRoom = "tests/content/puzzles/letter_room.yaml";

TEST_F(PuzzleRuns, TheCodeReadFromTheLogOpensTheSafe) {
    Run(kSafeRoom, 3);
    const std::vector<int> code = NumbersAfter("Generated Password: ");
    ASSERT_EQ(code.size(), 3u);
    Run(kSafeRoom, 600, SafeScript(ScreenPointIn(kSafeRoom, "CodeSafe/Door/Dial"), code));
    EXPECT_TRUE(log_->Contains("Safe opened!", LogLevel::Info));
    const std::string json = Dump();
    const std::string safe = ObjectIn(json, "CodeSafe");
    EXPECT_NE(safe.find(R"("type":"BoxCollider","enabled":false)"), std::string::npos) << safe.substr(0, 300);
    for (int n = 0; n <= 90; n += 10)
        EXPECT_NE(ObjectIn(json, Format("CodeSafe/SafeHUD/Messages/Number{0}", n)).find("\"active\":false"),
                  std::string::npos)
            << n;
}

TEST_F(PuzzleRuns, ThreeWrongCodesRaiseTheAlarm) {
    Run(kSafeRoom, 3);
    std::vector<int> wrong = NumbersAfter("Generated Password: ");
    ASSERT_EQ(wrong.size(), 3u);
    wrong[0] = (wrong[0] + 10) % 100;
    std::vector<int> three;
    for (int i = 0; i < 3; ++i)
        three.insert(three.end(), wrong.begin(), wrong.end());
    Run(kSafeRoom, 900, SafeScript(ScreenPointIn(kSafeRoom, "CodeSafe/Door/Dial"), three));
    EXPECT_EQ(log_->Count("Incorrect code"), 3u);
    EXPECT_EQ(log_->Count("Alarm triggered!"), 1u);
    EXPECT_NE(ObjectIn(Dump(), "AlarmManager").find(R"("alarmsTriggered":1,"lastSource":1)"),
              std::string::npos);
}

TEST_F(PuzzleRuns, TheOpenedLetterShowsTheCombinationTheSafeDrew) {
    Run(kLetterRoom, 3);
    const std::vector<int> code = NumbersAfter("Generated Password: ");
    ASSERT_EQ(code.size(), 3u);
    const Vec2 letter = ScreenPointIn(kLetterRoom, "Notes/Letter");
    Run(kLetterRoom, 40, Format("10 tap {0} {1}\n", letter.x, letter.y));
    const std::string json = Dump();
    EXPECT_NE(ObjectIn(json, "Notes/NotesHUD/Letter").find(R"("active":true)"), std::string::npos);
    EXPECT_NE(ObjectIn(json, "Notes/NotesHUD/Letter/Scroll/Viewport/Content")
                  .find(Format("{0}-{1}-{2}. ", code[0], code[1], code[2])),
              std::string::npos);
}

TEST_F(PuzzleRuns, TheCombinationReadFromTheLogLightsIndicatorCAndNineWrongFlipsSoundTheSiren) {
    Run(kPanelRoom, 3);
    const std::vector<int> code = NumbersAfter("Correct Combination: ");
    ASSERT_EQ(code.size(), 3u);
    const Vec2 cover = ScreenPointIn(kPanelRoom, "SwitchPanel/Panel/Cover/Plate");
    auto flips = [&](const std::vector<int>& switches) {
        std::ostringstream s;
        s << "10 tap " << cover.x << " " << cover.y << "\n";
        int frame = 60;
        for (int n : switches) {
            const Vec2 at = ScreenPointIn(kPanelRoom, Format("SwitchPanel/Panel/Switch{0}", n));
            s << frame << " tap " << at.x << " " << at.y << "\n";
            frame += 6;
        }
        return s.str();
    };
    Run(kPanelRoom, 150, flips(code));
    EXPECT_NE(ObjectIn(Dump(), "IndicatorC").find(R"("isActive":true)"), std::string::npos);

    int outsider = 0;
    while (std::find(code.begin(), code.end(), outsider) != code.end())
        ++outsider;
    Run(kPanelRoom, 200, flips(std::vector<int>(9, outsider)));
    EXPECT_TRUE(log_->Contains("Alarm triggered", LogLevel::Info));
    const std::string json = Dump();
    EXPECT_NE(ObjectIn(json, "IndicatorC").find(R"("isActive":false)"), std::string::npos);
    EXPECT_NE(ObjectIn(json, "SwitchPanel/Panel").find(R"("clip":"sounds/panel_siren.yaml")"),
              std::string::npos);
    EXPECT_NE(ObjectIn(json, "SwitchPanel/Panel").find(R"("isBlocked":true)"), std::string::npos);
}

// The enemy runs 7 down the hall at the player; by frame 90 the gun, taken into the hand at frame
// 40, has fired at him once (at once, then a second later) and he is slowed, still short of reach.
TEST_F(PuzzleRuns, TheNailgunInHandSlowsTheEnemyRunningAtThePlayer) {
    std::ifstream script("tests/content/items/nailgun_at_the_enemy.input");
    std::stringstream text;
    text << script.rdbuf();
    ASSERT_FALSE(text.str().empty());
    Run("tests/content/items/nailgun_at_the_enemy.yaml", 90, text.str());
    const std::string enemy = ObjectIn(Dump(), "Enemy");
    EXPECT_NE(enemy.find(R"("isChasing":true)"), std::string::npos) << enemy;
    EXPECT_NE(enemy.find(R"("isSlowed":true)"), std::string::npos) << enemy;
}

}  // namespace
}  // namespace lk
