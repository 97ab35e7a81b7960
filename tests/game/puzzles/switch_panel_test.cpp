// The switch panel in its test room (tests/content/puzzles/panel_room.yaml): the draw and its clue,
// right and wrong switches, the ninth flip in Classic and in Practice, taps that wander or land
// on the interface or the pause, and the cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/enemy/alarm_manager.h"
#include "game/flow/pause_manager.h"
#include "game/puzzles/indicator.h"
#include "game/puzzles/panel_door.h"
#include "game/puzzles/switch.h"
#include "game/puzzles/switch_manager.h"
#include "tests/game/puzzles/puzzle_room.h"

namespace lk::test {
namespace {

// Keeps the source of each alarm it hears, in order, so a test can check how many were raised as
// well as which came first.
struct AlarmListener : Behaviour {
    LK_BEHAVIOUR(AlarmListener)
public:
    std::vector<AlarmSource> heard;
    void Heard(AlarmSource source) { heard.push_back(source); }
};

// Compared with == against the colour of a clue mark, so a change of this shade in the room or the
// game has to be made here too.
constexpr Color kClue{0.623f, 1, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

class SwitchPanel : public ::testing::Test {
protected:
    SwitchPanel() : room_("tests/content/puzzles/panel_room.yaml") {}

    PuzzleRoom& Room() { return room_; }
    SwitchManager& Manager() { return *SwitchManager::Instance; }
    // `n` counts as the combination does, from 0 in the order of the manager's list. There is no
    // bounds check, so the -1 that Outsider() may return must not reach it.
    Switch& SwitchAt(int n) { return *Manager().switches[size_t(n)]; }
    PanelDoor& Cover() { return Room().Get<PanelDoor>("SwitchPanel/Panel/Cover"); }
    Vec2 OnScreen(std::string_view path) { return Room().ScreenPoint(Room().Find(path).Position()); }
    Vec2 SwitchOnScreen(int n) { return Room().ScreenPoint(SwitchAt(n).Object().Position()); }
    Color MainLamp() {
        return Room()
            .Get<MeshRenderer>("SwitchPanel/Panel/MainLamp")
            .GetMaterial()
            .GetColor("_EmissionColor");
    }
    // The shut cover lies over the switches and takes their taps, so a test calls this before its
    // first Flip(). The wait of 0.7 s outlasts the 0.6 s swing. A failed ASSERT leaves only this
    // helper; the calling test runs on with the failure recorded.
    void OpenCover() {
        Room().Tap(OnScreen("SwitchPanel/Panel/Cover/Plate"));
        Room().Wait(0.7f);
        ASSERT_TRUE(Cover().isDoorOpen);
    }
    // A real tap at the switch's place on screen, not a call to Toggle(): whatever lies on top
    // there gets it instead, which the menu and cover tests rely on.
    void Flip(int n) { Room().Tap(SwitchOnScreen(n)); }
    // A switch the combination leaves off.
    int Outsider() {
        // Takes the lowest free index: a combination of 4, 0, 1 gives 2.
        for (int n = 0; n < int(Manager().switches.size()); ++n)
            if (std::find(Manager().correctCombination.begin(), Manager().correctCombination.end(), n) ==
                Manager().correctCombination.end())
                return n;
        return -1;
    }

    PuzzleRoom room_;
};

TEST(SwitchPanelDraw, ThreeDistinctSwitchesPerSeedMarkedOnTheClue) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        // Must stand before the room: the combination is drawn and logged while the room is being
        // set up, and a later capture would miss the line.
        Log::Capture log;
        PuzzleRoom room("tests/content/puzzles/panel_room.yaml", seed);
        const std::vector<int> drawn = SwitchManager::Instance->correctCombination;
        // An ASSERT, because the lines below index the three entries.
        ASSERT_EQ(drawn.size(), 3u);
        // A set drops repeats, so a draw of 2, 2, 5 would leave a size of 2 and fail.
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 3u) << "distinct";
        EXPECT_TRUE(log.Contains(Format("Correct Combination: {0} {1} {2} ", drawn[0], drawn[1], drawn[2]),
                                 LogLevel::Info));
        for (int n = 0; n < 6; ++n) {
            const bool marked = std::find(drawn.begin(), drawn.end(), n) != drawn.end();
            const Color c = room.Get<Image>(Format("SwitchPanel/ClueHUD/ClueCard/Row/Mark{0}", n)).color;
            // Checks both ways: a drawn switch without its mark fails, and so does a mark on a
            // switch that was not drawn.
            EXPECT_EQ(c == kClue, marked) << seed << " mark " << n;
        }
        EXPECT_EQ(SwitchManager::Instance->attemptCount, 0) << "nothing judged at the start";
        for (const Ref<Switch>& s : SwitchManager::Instance->switches)
            EXPECT_FALSE(s->IsOn());
    }
}

TEST(SwitchPanelDraw, FewerThanThreeSwitchesDrawNothingAndNeverSolve) {
    World world;
    auto& manager = world.CreateObject("Panel").AddComponent<SwitchManager>();
    manager.switches = {&world.CreateObject("A").AddComponent<Switch>(),
                        &world.CreateObject("B").AddComponent<Switch>()};
    Log::Capture log;
    manager.GenerateRandomCombination();
    EXPECT_TRUE(manager.correctCombination.empty());
    EXPECT_EQ(log.Count("fewer than three"), 1u);
    // With nothing drawn, a check that merely looked for a drawn switch still off would find none
    // and pass; the panel must stay unsolved all the same.
    manager.switches[0]->Toggle();
    EXPECT_FALSE(manager.IsCombinationCorrect());
}

TEST_F(SwitchPanel, TheThreeMarkedSwitchesLightIndicatorCAndAFourthKeepsTheLampRed) {
    OpenCover();
    const std::vector<int> code = Manager().correctCombination;
    const int outsider = Outsider();
    Flip(outsider);
    EXPECT_TRUE(SwitchAt(outsider).IsOn());
    EXPECT_EQ(MainLamp(), kRed);
    // With a code of 1, 3, 4 and outsider 0, the switches on grow from 0 to 0, 1, then 0, 1, 3,
    // then 0, 1, 3, 4. All three right ones are on at the end, yet the extra one keeps it wrong.
    for (int n : code) {
        Flip(n);
        EXPECT_EQ(MainLamp(), kRed) << "a fourth switch is on";
    }
    EXPECT_FALSE(IndicatorC::Instance->isActive);
    Flip(outsider);  // off again: exactly the three are on
    EXPECT_EQ(MainLamp(), kGreen);
    EXPECT_TRUE(Manager().IsCombinationCorrect());
    EXPECT_TRUE(IndicatorC::Instance->isActive);
    // One flip of the outsider on, three right ones and the outsider off again: turning a switch
    // off counts as an attempt too.
    EXPECT_EQ(Manager().attemptCount, 5);
    // Solved: the switches are done with.
    Flip(outsider);
    EXPECT_FALSE(SwitchAt(outsider).IsOn());
    EXPECT_EQ(Manager().attemptCount, 5);
}

TEST(SwitchPanelModes, TheNinthFlipBlocksInClassicAndCountsAgainInPractice) {
    struct Case {
        int mode;
        bool blocks;
    } cases[] = {{2, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PuzzleRoom room("tests/content/puzzles/panel_room.yaml", 5);
        // The two rooms share a seed and so a draw; this setting is all that differs between the
        // cases.
        room.world.Preferences().SetInt("GameMode", c.mode);
        auto& listener = room.world.CreateObject("Enemy").AddComponent<AlarmListener>();
        AlarmManager::Instance->OnAlarmTriggered.Subscribe(&listener, &AlarmListener::Heard);
        SwitchManager& manager = *SwitchManager::Instance;
        auto flip = [&](int n) {
            room.Tap(room.ScreenPoint(manager.switches[size_t(n)]->Object().Position()));
        };
        room.Tap(room.ScreenPoint(room.Find("SwitchPanel/Panel/Cover/Plate").Position()));
        room.Wait(0.7f);
        const std::vector<int> code = manager.correctCombination;
        int outsider = 0;
        // Ends by index 3 at the latest, since the code holds only three numbers.
        while (std::find(code.begin(), code.end(), outsider) != code.end())
            ++outsider;
        // Six flips of one wrong switch (it ends off), then the three right ones: the ninth flip
        // completes the combination, but the ninth is never judged.
        Log::Capture log;
        for (int i = 0; i < 6; ++i)
            flip(outsider);
        for (int n : code)
            flip(n);
        // The right three alone are on by now, so this answer comes from the last judged flip, the
        // eighth, and not from a fresh look at the switches.
        EXPECT_FALSE(manager.IsCombinationCorrect());
        EXPECT_FALSE(IndicatorC::Instance->isActive);
        EXPECT_EQ(manager.IsBlocked(), c.blocks);
        EXPECT_EQ(listener.heard.size(), c.blocks ? 1u : 0u);
        // Classic holds the count at 9 until the block ends; Practice goes back to 0 at once.
        EXPECT_EQ(manager.attemptCount, c.blocks ? 9 : 0);
        if (c.blocks) {
            EXPECT_EQ(listener.heard[0], AlarmSource::Panel);
            EXPECT_TRUE(log.Contains("Alarm triggered", LogLevel::Info));
            auto& siren = room.Get<AudioSource>("SwitchPanel/Panel");
            EXPECT_TRUE(siren.IsPlaying());
            EXPECT_TRUE(siren.IsLooping());
            flip(outsider);  // during the block: ignored
            EXPECT_FALSE(manager.switches[size_t(outsider)]->IsOn());
            // Just past the block's 5.6 s.
            room.Wait(5.7f);
            EXPECT_FALSE(manager.IsBlocked());
            EXPECT_FALSE(siren.IsPlaying());
            EXPECT_EQ(manager.attemptCount, 0);
            EXPECT_EQ(log.Count("Switches unblocked after 5.6 seconds"), 1u);
        }
        // The switches kept their places; the next flips are judged afresh: the last right one off
        // (wrong), then on again (right).
        flip(code[2]);
        // Both modes reach this flip with a count of 0, Classic through the end of its block, so
        // the same checks serve both.
        EXPECT_EQ(manager.attemptCount, 1);
        EXPECT_FALSE(manager.IsCombinationCorrect());
        flip(code[2]);
        EXPECT_TRUE(manager.IsCombinationCorrect());
    }
}

TEST_F(SwitchPanel, APressOnOneSwitchLiftedOnAnotherFlipsNeither) {
    OpenCover();
    Room().Down(SwitchOnScreen(0));
    // A step after each touch event gives the press, the move and the lift a frame of their own.
    Room().Step();
    Room().Move(SwitchOnScreen(1));
    Room().Step();
    Room().Up(SwitchOnScreen(1));
    Room().Step();
    EXPECT_FALSE(SwitchAt(0).IsOn());
    EXPECT_FALSE(SwitchAt(1).IsOn());
    EXPECT_EQ(Manager().attemptCount, 0);
}

TEST_F(SwitchPanel, TapsUnderThePauseOrOnTheInterfaceFlipNothing) {
    OpenCover();
    PauseManager::SignalPause();
    Flip(0);
    PauseManager::SignalResume();
    EXPECT_FALSE(SwitchAt(0).IsOn());
    // A button of a menu lying over the switch takes the tap.
    SceneObject& menu = Room().world.CreateObject("Menu");
    menu.AddComponent<Canvas>();
    SceneObject& button = Room().world.CreateObject("Button");
    button.SetParent(&menu);
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    Room().Step();
    Flip(0);
    EXPECT_FALSE(SwitchAt(0).IsOn());
    // A tap that got through would swing the open cover shut, so finding it open after the wait
    // shows the button took this one as well.
    Room().Tap(OnScreen("SwitchPanel/Panel/Cover/Plate"));
    Room().Wait(0.7f);
    EXPECT_TRUE(Cover().isDoorOpen) << "nor the cover";
    Room().world.Destroy(menu);
    Room().Step();
    // The same tap that failed twice now works, so it was the pause and the menu that stopped it,
    // not a missed aim.
    Flip(0);
    EXPECT_TRUE(SwitchAt(0).IsOn());
}

TEST_F(SwitchPanel, TheCoverHeldLongerThanItsSwingTogglesOnce) {
    const Vec2 cover = OnScreen("SwitchPanel/Panel/Cover/Plate");
    Room().Down(cover);
    Room().Wait(1.0f);  // longer than the 0.6 s swing
    Room().Up(cover);
    Room().Step();
    // Leaves time for a second toggle, had the release begun one, to finish and show as a shut
    // cover.
    Room().Wait(0.7f);
    EXPECT_TRUE(Cover().isDoorOpen);
    EXPECT_FALSE(Cover().isAnimating);
    // Shut again, the cover lies over the switches: a tap there reaches the cover, not a switch.
    Cover().ToggleDoor();
    Room().Wait(0.7f);
    EXPECT_FALSE(Cover().isDoorOpen);
    Flip(2);
    EXPECT_FALSE(SwitchAt(2).IsOn());
    // Read without waiting out the swing: the flag turns as the cover starts to move.
    EXPECT_TRUE(Cover().isDoorOpen) << "the tap opened the cover instead";
}

}  // namespace
}  // namespace lk::test
