// The stand-in's script files and the build's advertising settings: what they hold, and errors
// that name the file and the line without repeating a secret.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/ads.h"
#include "engine/core.h"
#include "tests/support/temp_folder.h"

namespace lk {
namespace {

// Writes `text` to a file of its own in the test process's folder and returns its path.
std::string WriteTemporary(const std::string& name, const std::string& text) {
    const std::string path = test::ProcessTempFolder().File(name + ".yaml");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before a
    // caller opens the path. A name used twice gives the same path, and the later text replaces
    // the earlier.
    std::ofstream(path) << text;
    return path;
}

TEST(AdScriptFile, ReadsEveryKey) {
    AdScript s;
    ContentError error;
    ASSERT_TRUE(LoadAdScript("tests/content/ads/every_key.yaml", s, error)) << error.ToString();
    // Exact comparison is sound here: 2.5, 1.25 and the whole numbers below have exact float
    // forms. A value such as 0.1 in the script file would need a tolerance.
    EXPECT_EQ(s.initialiseAfter, 2.5f);
    EXPECT_TRUE(s.initialiseFails);
    EXPECT_EQ(s.interstitial.loadAfter, kNever);
    EXPECT_TRUE(s.interstitial.loadFails);
    EXPECT_EQ(s.interstitial.loadErrorCode, AdErrorCode::NetworkError);
    EXPECT_TRUE(s.interstitial.displayFails);
    EXPECT_EQ(s.interstitial.displayErrorCode, AdErrorCode::AdNotReady);
    EXPECT_EQ(s.interstitial.duration, 7);
    EXPECT_EQ(s.interstitial.closeAfter, kNever);
    EXPECT_FALSE(s.interstitial.rewardGranted);
    EXPECT_EQ(s.rewarded.loadAfter, 0);
    EXPECT_EQ(s.rewarded.closeAfter, 1.25f);
    EXPECT_EQ(s.rewarded.duration, AdFormatScript{}.duration);  // keys left out keep their defaults
    EXPECT_EQ(s.bannerLoadAfter, 3);
}

TEST(AdScriptFile, BadContentNamesTheLineAndTheRule) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    // Each message is a fragment looked for within the error, so a list of valid names may break
    // off after its first entries. Lines count from 1.
    const std::vector<Case> cases = {
        {"initialiseAfter: 1\ninterstitial:\n  loadAftr: 2\n", 3,
         "unknown field 'loadAftr' (valid: loadAfter,"},
        {"rewarded:\n  closeAfter: soon\n", 2,
         "expected seconds (a number of 0 or more) or 'never', not 'soon'"},
        {"rewarded:\n  duration: -1\n", 2, "expected seconds"},
        {"interstitial:\n  loadErrorCode: Busy\n", 2,
         "unknown error code 'Busy' (valid: Unspecified, NoFill,"},
        {"banner:\n  duration: 3\n", 2, "unknown field 'duration' (valid: loadAfter)"},
        {"initialiseFails: maybe\n", 1, "expected true or false, not 'maybe'"},
        {"interstitial: [1, 2]\n", 1, "expected a mapping"},
        {"rewarded: {loadAfter: 1\n", 2, ""},  // a YAML syntax error: yaml-cpp's own words
    };
    for (const Case& c : cases) {
        const std::string path = WriteTemporary("bad_script", c.text);
        AdScript s;
        s.initialiseAfter = 9;
        ContentError error;
        EXPECT_FALSE(LoadAdScript(path, s, error)) << c.text;
        EXPECT_EQ(error.file, path);
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.ToString();
        EXPECT_EQ(s.initialiseAfter, 9) << "a bad file leaves the script as it was";
    }
}

TEST(AdScriptFile, NamedByTheEnvironmentScriptsTheStandIn) {
    // Set before the world exists, because the script is expected to be in place as soon as the
    // service is first fetched, with no frame run. The final 1 replaces a value already in the
    // environment.
    setenv(AdSdk::kScriptVariable, "tests/content/ads/every_key.yaml", 1);
    {
        World world;
        EXPECT_EQ(world.GetService<AdSdk>().StandIn()->Script().bannerLoadAfter, 3);
    }
    setenv(AdSdk::kScriptVariable, WriteTemporary("bad_env", "initialiseAfter: x\n").c_str(), 1);
    {
        // The capture has to be open before the service is fetched, since the bad file is reported
        // during that call.
        Log::Capture log;
        World world;
        EXPECT_EQ(world.GetService<AdSdk>().StandIn()->Script().initialiseAfter, AdScript{}.initialiseAfter);
        EXPECT_TRUE(log.Contains("/bad_env.yaml:1: expected seconds", LogLevel::Error));
    }
    // The environment belongs to the whole process, so a variable left set would script the worlds
    // of tests that run later.
    unsetenv(AdSdk::kScriptVariable);
}

TEST(AdSettingsFile, TheBuildsFileHoldsFourValidValues) {
    AdSettings s;
    ContentError error;
    ASSERT_TRUE(LoadAdSettings("content/ads/settings.yaml", s, error)) << error.ToString();
    EXPECT_EQ(s.sdkKey.size(), 86u);
    EXPECT_EQ(s.AdUnitId(AdFormat::Interstitial), s.interstitialAdUnitId);
    EXPECT_EQ(s.AdUnitId(AdFormat::Rewarded), s.rewardedAdUnitId);
    EXPECT_EQ(s.AdUnitId(AdFormat::Banner), s.bannerAdUnitId);
}

TEST(AdSettingsFile, BadValuesNameTheLineButNeverTheValue) {
    // One repeated letter makes any leaked stretch of the key easy to find.
    const std::string key(86, 'K');
    const std::string units = "interstitialAdUnitId: 00000000000000aa\nrewardedAdUnitId: 00000000000000bb\n";
    struct Case {
        std::string text;
        int line;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"sdkKey: " + key.substr(1) + "\n" + units + "bannerAdUnitId: 00000000000000cc\n", 1,
         "expected 86 letters, digits, '-' or '_'"},
        {"sdkKey: " + key.substr(1) + "!\n" + units + "bannerAdUnitId: 00000000000000cc\n", 1, "expected 86"},
        {"sdkKey: " + key + "\n" + units + "bannerAdUnitId: 00000000000000CC\n", 4,
         "expected 16 lower-case hexadecimal digits"},
        {"sdkKey: " + key + "\n" + units + "bannerAdUnitId: 00000000000000aa\n", 1,
         "the three ad-unit identifiers must differ"},
        {"sdkKey: " + key + "\n" + units, 1, "missing 'bannerAdUnitId'"},
        {"sdkKey: " + key + "\n" + units + "bannerAdUnitId: 00000000000000cc\nbannerId: 1\n", 5,
         "unknown field 'bannerId'"},
    };
    for (const Case& c : cases) {
        const std::string path = WriteTemporary("bad_settings", c.text);
        AdSettings s;
        ContentError error;
        EXPECT_FALSE(LoadAdSettings(path, s, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.ToString();
        // Searches the whole printed error, not just its message. Five letters in a row is one
        // more than MaskSecret reveals, so a masked key would pass and a longer excerpt would not.
        EXPECT_EQ(error.ToString().find("KKKKK"), std::string::npos)
            << "the key leaked into " << error.ToString();
        EXPECT_TRUE(s.sdkKey.empty());
    }
}

TEST(AdSettingsFile, MaskShowsTheFirstFourCharactersAndTheLength) {
    // The length given is that of the whole secret, 4 + 82 = 86, not of the hidden part.
    EXPECT_EQ(MaskSecret(std::string("abcd") + std::string(82, 'x')), "abcd... (86 characters)");
    EXPECT_EQ(MaskSecret("short"), "... (5 characters)");  // too short to give any of it away
}

}  // namespace
}  // namespace lk
