// The mode menu of the main menu and the labels of the stored mode: a choice is stored and saved
// the moment it is made, Hard asks for the microphone, and an unknown stored mode shows nothing.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "game/flow/game_mode_display.h"
#include "game/flow/game_mode_manager.h"
#include "tests/support/launch.h"
#include "tests/support/temp_folder.h"

namespace lk::test {
namespace {

constexpr const char* kMenu = "MainMenuCanvas/ModeMenu";
// The position in this array is the number stored under "GameMode", so 2 is Classic and 4 is Hard.
// The path helpers below index it unchecked and take only 0 to 4.
const char* const kModes[] = {"Practice", "Easy", "Classic", "High", "Hard"};

std::string Symbol(int mode) {
    return std::string(kMenu) + "/Symbol_" + kModes[mode];
}
std::string Description(int mode) {
    return std::string(kMenu) + "/Description_" + kModes[mode];
}
// These buttons sit in the selection panel, so a test presses a symbol to open the panel before it
// taps one.
std::string Select(int mode) {
    return std::string(kMenu) + "/SelectionPanel/Select_" + kModes[mode];
}

// The main menu, loaded with the terms already accepted and one frame run. Preferences are written
// before the load, so the scene starts with them in place.
struct ModeMenu : Launch {
    explicit ModeMenu(const std::string& preferencesPath, int storedMode = -1) : Launch(preferencesPath) {
        world.Preferences().SetInt("TermsAccepted", 1);
        // Only a negative value means "store nothing", which imitates a first launch. A number
        // past the last mode, such as 7, is stored as it is.
        if (storedMode >= 0)
            world.Preferences().SetInt("GameMode", storedMode);
        Load("MainMenu");
        Step();
    }
    /// The one mode whose symbol shows, or -1 when none does. Outside the choosing, the mode's
    /// description shows with its symbol.
    int ShownMode() {
        // Doubles as the check for a single symbol: a second visible one finds this no longer -1
        // and fails the test, and the higher index is then returned.
        int shown = -1;
        const bool choosing = Shown(std::string(kMenu) + "/Waiting");
        for (int mode = 0; mode < 5; ++mode) {
            if (!choosing) {
                EXPECT_EQ(Shown(Symbol(mode)), Shown(Description(mode))) << kModes[mode];
            }
            if (Shown(Symbol(mode))) {
                EXPECT_EQ(shown, -1) << "two symbols show";
                shown = mode;
            }
        }
        return shown;
    }
    void Open() { Tap("MainMenuCanvas/Menu/ModeButton"); }
    void PressSymbol(int mode) { Tap(Symbol(mode)); }
};

TEST(ModeMenu, OpensOnTheStoredModeWithClassicOnAFirstLaunch) {
    // -1 leaves the key absent and must show mode 2; 4 must show itself, which proves the stored
    // value is read and not the default.
    for (int stored : {-1, 4}) {
        TempFolder temp;
        ModeMenu menu(temp.File("prefs"), stored);
        EXPECT_FALSE(menu.Shown(kMenu));
        menu.Open();
        EXPECT_TRUE(menu.Shown(kMenu));
        EXPECT_TRUE(menu.Shown("MainMenuCanvas/Dimming"));
        EXPECT_EQ(menu.ShownMode(), stored < 0 ? 2 : stored);
    }
}

TEST(ModeMenu, AChoiceIsSavedAtOnceAndClosingKeepsIt) {
    TempFolder temp;
    const std::string prefs = temp.File("prefs");
    ModeMenu menu(prefs);
    menu.Open();
    menu.PressSymbol(2);
    EXPECT_TRUE(menu.Shown(kMenu + std::string("/SelectionPanel")));
    EXPECT_TRUE(menu.Shown(kMenu + std::string("/Waiting")));
    EXPECT_EQ(menu.ShownMode(), -1) << "the waiting indicator stands in for the symbol";
    menu.Tap(Select(1));
    // A second store opened on the same path sees what has reached the file, not what the menu's
    // world holds in memory. The fallback of -1 would reveal a missing key.
    EXPECT_EQ(PreferenceStore(prefs).GetInt("GameMode", -1), 1) << "saved before the window closes";
    EXPECT_FALSE(menu.Shown(kMenu + std::string("/SelectionPanel")));
    EXPECT_EQ(menu.ShownMode(), 1);
    menu.Tap(kMenu + std::string("/CloseButton"));
    EXPECT_FALSE(menu.Shown(kMenu));
    EXPECT_EQ(PreferenceStore(prefs).GetInt("GameMode", -1), 1);
}

// Mode 3 differs from the default of 2, so a menu that fell back to Classic on leaving would be
// noticed.
TEST(ModeMenu, LeavingWithoutAChoiceShowsTheStoredModeAgain) {
    for (const char* way : {"/AcceptButton", "/CloseButton"}) {
        TempFolder temp;
        ModeMenu menu(temp.File("prefs"), 3);
        menu.Open();
        menu.PressSymbol(3);
        // Without this the checks below would also pass if the press had never begun a choice.
        ASSERT_EQ(menu.ShownMode(), -1);
        menu.Tap(kMenu + std::string(way));
        EXPECT_FALSE(menu.Shown(kMenu + std::string("/SelectionPanel"))) << way;
        EXPECT_FALSE(menu.Shown(kMenu + std::string("/Waiting"))) << way;
        menu.Open();
        EXPECT_EQ(menu.ShownMode(), 3) << way;
    }
}

TEST(ModeMenu, HardAsksForTheMicrophoneOnlyWhileItIsNotGrantedAndARefusalGoesOn) {
    struct Case {
        const char* what;
        bool device;
        bool denied;
        int requests;  // after choosing Hard twice
    };
    // Headless worlds have no capture device: without one the permission is never granted.
    const Case cases[] = {
        {"refused", true, true, 2}, {"granted", true, false, 0}, {"no device", false, false, 2}};
    // Hard is chosen twice in each case. A refusal is not remembered, so it gives 2 requests; a
    // granted permission gives 0; with no device it is 2 although nothing is denied.
    for (const Case& c : cases) {
        TempFolder temp;
        ModeMenu menu(temp.File("prefs"));
        Permissions& permissions = menu.world.GetService<Permissions>();
        if (c.device)
            menu.world.GetService<Microphone>().AddVirtualDevice("Test microphone");
        permissions.Deny(Permissions::kMicrophone, c.denied);
        menu.Open();
        for (int time = 0; time < 2; ++time) {
            // The symbol to press is that of the current mode: Classic in the first pass, Hard
            // once the first pass has chosen it.
            menu.PressSymbol(time == 0 ? 2 : 4);
            menu.Tap(Select(4));
            menu.Step(2);  // the answer arrives and is not waited for
            EXPECT_EQ(menu.ShownMode(), 4) << c.what;
        }
        EXPECT_EQ(permissions.RequestCount(Permissions::kMicrophone), c.requests) << c.what;
        // Leaving Hard for Practice must store 0 and keep the request count where the two passes
        // left it.
        menu.PressSymbol(4);
        menu.Tap(Select(0));
        EXPECT_EQ(permissions.RequestCount(Permissions::kMicrophone), c.requests) << "only Hard asks";
        EXPECT_EQ(menu.world.Preferences().GetInt("GameMode"), 0) << c.what;
    }
}

TEST(ModeMenu, AStoredModeOutOfRangeShowsNoSymbolNoDescriptionAndNoLabel) {
    TempFolder temp;
    ModeMenu menu(temp.File("prefs"), 7);
    menu.Open();
    EXPECT_EQ(menu.ShownMode(), -1);
    // The manager keeps the unknown number and does not pull it into 0 to 4.
    EXPECT_EQ(menu.Get<GameModeManager>("MainMenuCanvas").currentMode, 7);

    // The loading screen's label of the mode being started.
    menu.Load("LoadingScreen");
    menu.Step();
    for (const char* mode : kModes)
        EXPECT_FALSE(menu.Shown(std::string("LoadingCanvas/Mode/") + mode)) << mode;
}

TEST(ModeLabel, ShowsTheStoredModeOnly) {
    for (int stored : {-1, 0, 1, 2, 3, 4}) {
        TempFolder temp;
        Launch launch(temp.File("prefs"));
        if (stored >= 0)
            launch.world.Preferences().SetInt("GameMode", stored);
        launch.Load("LoadingScreen");
        launch.Step();
        const int expected = stored < 0 ? 2 : stored;  // Classic when nothing is stored
        // Comparing for equality checks the hidden labels too: with 3 stored, label 3 must show
        // and 0, 1, 2 and 4 must not.
        for (int mode = 0; mode < 5; ++mode)
            EXPECT_EQ(launch.Shown(std::string("LoadingCanvas/Mode/") + kModes[mode]), mode == expected)
                << "stored " << stored << ", label " << kModes[mode];
    }
}

}  // namespace
}  // namespace lk::test
