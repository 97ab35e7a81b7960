// The results screen: the time, the stars, a repeated call, and the way back to the main menu.
#include "game/puzzles/completion_time.h"
#include "tests/game/escape/escape_world.h"

namespace lk::test {
namespace {

// The total is rounded first, then split: 59.5 rounds to 60 s, a whole minute, never "00:60".
TEST(CompletionTime, RoundsTheTotalBeforeSplittingMinutesAndSeconds) {
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {
        {59.4f, "00:59"}, {59.5f, "01:00"}, {119.5f, "02:00"}, {125.2f, "02:05"}, {0, "00:00"}, {-3, "00:00"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(CompletionTime(c.seconds).text.data(), c.shown) << c.seconds;
}

TEST_F(EscapeWorld, TheTimerRunsOnGameTimeAndStopsAtTheResults) {
    Wait(3);
    EXPECT_EQ(TextAt("Escape/Results/Panel/TimeRow/Value"), "00:03");
    world().GetTime().timeScale = 0;  // the pause menu
    Wait(5);
    EXPECT_EQ(TextAt("Escape/Results/Panel/TimeRow/Value"), "00:03");
    world().GetTime().timeScale = 1;
    Door().ShowResults(false);
    Wait(4);
    EXPECT_EQ(TextAt("Escape/Results/Panel/TimeRow/Value"), "00:03") << "fixed when the results appear";
}

struct StarCase {
    bool knockedOut;
    int levers;
    bool second, third;
};

// The second star needs at least two levers; the third only the good ending (the door passable
// and no knockout), whatever the levers.
const StarCase kStarCases[] = {
    {true, 0, false, false}, {true, 1, false, false}, {true, 2, true, false}, {true, 3, true, false},
    {false, 0, false, true}, {false, 1, false, true}, {false, 2, true, true}, {false, 3, true, true},
};

TEST_F(EscapeWorld, StarsFollowTheEndingAndTheLeversFitted) {
    for (const StarCase& c : kStarCases) {
        SCOPED_TRACE(std::string(c.knockedOut ? "bad" : "good") + " ending, levers " +
                     std::to_string(c.levers));
        Load();
        LeverInteraction::NumberOfLeversActivated = c.levers;
        if (!c.knockedOut) {
            Light(true, true, true);
            Step();
        }
        Door().ShowResults(c.knockedOut);
        const DoorInteractionEscape& d = Door();
        EXPECT_EQ(StarColor(1), d.activeStarColor);
        EXPECT_EQ(StarColor(2), c.second ? d.secondStarActiveColor : d.inactiveStarColor);
        EXPECT_EQ(StarColor(3), c.third ? d.thirdStarActiveColor : d.inactiveStarColor);
    }
    LeverInteraction::ResetClassWideValues();
}

TEST_F(EscapeWorld, ASecondShowResultsOnlyRewritesTheKnockouts) {
    Door().SetKnockouts(2);
    Door().ShowResults(true);
    Wait(1.5f);
    const float completion = Door().finalCompletionTime;
    Door().SetKnockouts(3);
    Door().ShowResults(true);
    Wait(5);
    EXPECT_EQ(TextAt("Escape/Results/Panel/KnockoutsRow/Value"), "3");
    EXPECT_EQ(Door().finalCompletionTime, completion);
    EXPECT_EQ(log().Count("Results: "), 1u);
    EXPECT_EQ(log().Count("Все анимации завершены."), 1u) << "one run of the result animations";
}

TEST_F(EscapeWorld, TheResultLinesComeUpOneAfterAnotherWithTheirSounds) {
    Door().ShowResults(false);
    // In real time: 0.3 s, then one line every 0.4 s.
    Wait(0.3f + 0.4f * 2 + 0.05f);
    EXPECT_EQ(log().Count("включена"), 3u);
    EXPECT_TRUE(Find("Escape/Results/Panel/KnockoutsRow").GetComponent<Animator>()->Enabled());
    EXPECT_FALSE(Find("Escape/Results/Panel/Stars/Star1").GetComponent<Animator>()->Enabled());
    Wait(2);
    EXPECT_EQ(log().Count("включена"), 6u);
    EXPECT_EQ(Door().animationSounds.size(), 6u);
    EXPECT_TRUE(Door().animationSounds[5]) << "each line's sound is loaded from the scene";
    // The black overlay has lifted after its 2.5 s.
    EXPECT_FALSE(Find("Escape/Results/Fade").ActiveSelf());
}

// The interstitial gate waits at most 1.2 s of real time, then the scene "MainMenu" is asked for.
TEST_F(EscapeWorld, TheMainMenuButtonMakesOneGateHoweverOftenItIsClicked) {
    LeverInteraction::NumberOfLeversActivated = 2;
    Door().ShowResults(false);
    Wait(3);
    Button& button = *Find("Escape/Results/Panel/MainMenuButton").GetComponent<Button>();
    button.onClick.Raise();
    Step();
    button.onClick.Raise();
    Step();
    EXPECT_TRUE(Door().IsGoingToMainMenu());
    Wait(7);  // the SDK's start, the settle, the polls and an ad that may be shown
    EXPECT_EQ(log().Count("Loading scene MainMenu"), 1u);
    EXPECT_EQ(LeverInteraction::NumberOfLeversActivated, 0);
    EXPECT_EQ(world().GetTime().timeScale, 1.0f);
}

}  // namespace
}  // namespace lk::test
