// Pointer events from scripted touches: enter, down, up, click and exit per finger.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_world.h"

namespace lk::test {
namespace {

using Lines = std::vector<std::string>;

// A is centred at (440, 360), B at (840, 360); both lie on Panel.
constexpr Vec2 kA{440, 360}, kB{840, 360}, kOutside{40, 40};

TEST(PointerEvents, ATapEntersPressesReleasesClicksAndLeaves) {
    UiWorld w("pointer.yaml");
    w.Tap(kA);
    // Entering goes from the touched object outwards; a lifted finger leaves everything.
    EXPECT_EQ(Messages(), (Lines{"Log.Enter(A)", "Log.Enter(Panel)", "Log.Down(A)", "Log.Up(A)",
                                 "Log.Click(A)", "Log.Exit(A)", "Log.Exit(Panel)"}));
}

TEST(PointerEvents, APressLiftedElsewhereSendsUpToThePressedElementAndNoClick) {
    UiWorld w("pointer.yaml");
    w.Down(0, kA);
    w.Step();
    w.Move(0, kB);
    w.Step();
    w.Up(0, kB);
    w.Step();
    EXPECT_EQ(Messages(), (Lines{"Log.Enter(A)", "Log.Enter(Panel)", "Log.Down(A)", "Log.Exit(A)",
                                 "Log.Enter(B)", "Log.Up(A)", "Log.Exit(B)", "Log.Exit(Panel)"}));
    // Off the interface altogether: still up to the pressed element, still no click.
    Messages().clear();
    w.Down(0, kA);
    w.Step();
    w.Move(0, kOutside);
    w.Step();
    w.Up(0, kOutside);
    w.Step();
    EXPECT_EQ(Messages(), (Lines{"Log.Enter(A)", "Log.Enter(Panel)", "Log.Down(A)", "Log.Exit(A)",
                                 "Log.Exit(Panel)", "Log.Up(A)"}));
}

TEST(PointerEvents, TwoFingersEachHaveTheirOwnPressAndHover) {
    UiWorld w("pointer.yaml");
    w.Down(0, kA);
    w.Down(1, kB);
    w.Step();
    EXPECT_EQ(Messages(), (Lines{"Log.Enter(A)", "Log.Enter(Panel)", "Log.Down(A)", "Log.Enter(B)",
                                 "Log.Enter(Panel)", "Log.Down(B)"}));
    Messages().clear();
    // The second finger lifts first; the first is still on A and still gets its click later.
    w.Up(1, kB);
    w.Step();
    EXPECT_EQ(Messages(), (Lines{"Log.Up(B)", "Log.Click(B)", "Log.Exit(B)", "Log.Exit(Panel)"}));
    Messages().clear();
    w.Up(0, kA);
    w.Step();
    EXPECT_EQ(Messages(), (Lines{"Log.Up(A)", "Log.Click(A)", "Log.Exit(A)", "Log.Exit(Panel)"}));
}

TEST(PointerEvents, AButtonThatIsNotInteractableHearsThePressButDoesNotClick) {
    UiWorld w("pointer.yaml");
    w.Get<Button>("Canvas/Panel/A").interactable = false;
    w.Tap(kA);
    EXPECT_EQ(Messages(), (Lines{"Log.Enter(A)", "Log.Enter(Panel)", "Log.Down(A)", "Log.Up(A)",
                                 "Log.Exit(A)", "Log.Exit(Panel)"}));
}

TEST(PointerEvents, CodeSubscribersHearClicksAfterTheBoundMethods) {
    UiWorld w("pointer.yaml");
    Button& b = w.Get<Button>("Canvas/Panel/B");
    int clicks = 0;
    b.onClick.Subscribe([&] {
        ++clicks;
        Messages().push_back("code");
    });
    w.Tap(kB);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Messages()[4], "Log.Click(B)");
    EXPECT_EQ(Messages()[5], "code");
}

}  // namespace
}  // namespace lk::test
