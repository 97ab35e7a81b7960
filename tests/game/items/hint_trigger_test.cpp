// Hint objects: a tap within reach shows the panel for its time, a tap must press and lift on the
// object itself, taps that are not on the world, and a new hint replacing the one before.
#include <gtest/gtest.h>

#include "engine/animation.h"
#include "game/flow/pause_manager.h"
#include "game/items/hint_trigger.h"
#include "tests/game/items/items_world.h"

namespace lk::test {
namespace {

constexpr const char* kRoom = "tests/content/items/hints.yaml";

struct HintRoom {
    ItemsWorld w{kRoom};
    SceneObject& Panel() { return w.Find("HintsHUD/SocketHint"); }
    SceneObject& SignPanel() { return w.Find("HintsHUD/SignHint"); }
    Vec2 On(std::string_view path) { return w.ScreenPoint(w.Find(path).Position()); }
};

TEST(HintTrigger, ATapWithinTwoUnitsShowsThePanelForItsTime) {
    struct Case {
        float distance;  // of the socket's centre; its near face is 0.1 nearer
        bool shows;
    };
    for (const Case c : {Case{2, true}, {2.5f, false}}) {
        HintRoom room;
        room.w.Place("Socket", {0, 1.6f, c.distance});
        Log::Capture log;
        room.w.Tap(room.On("Socket"));
        EXPECT_EQ(room.Panel().ActiveSelf(), c.shows) << c.distance;
        if (!c.shows) {
            EXPECT_EQ(log.Count("Displaying hint"), 0u);
            continue;
        }
        EXPECT_EQ(log.Count("Displaying hint"), 1u);
        EXPECT_EQ(log.Count("Animation triggered"), 1u);
        EXPECT_EQ(room.w.Get<Animator>("HintsHUD/SocketHint").GetCurrentStateInfo(0).name, "Show");
        room.w.Wait(2.3f);  // the tap's lift came one frame after the press
        EXPECT_TRUE(room.Panel().ActiveSelf());
        room.w.Wait(0.12f);
        EXPECT_FALSE(room.Panel().ActiveSelf()) << "gone 2.4 s after it showed";
        EXPECT_EQ(log.Count("Hint hidden"), 1u);
    }
}

TEST(HintTrigger, APressAndItsLiftMustBothBeOnTheHintObject) {
    HintRoom room;
    room.w.Drag(room.On("Socket"), room.On("Crate"));
    EXPECT_FALSE(room.Panel().ActiveSelf()) << "lifted over another object";
    room.w.Drag(room.On("Crate"), room.On("Socket"));
    EXPECT_FALSE(room.Panel().ActiveSelf()) << "pressed on another object";
    // A second finger lifted over the socket does not complete the first finger's press.
    room.w.Down(room.On("Socket"), 0);
    room.w.Step();
    room.w.Down(room.On("Crate"), 1);
    room.w.Step();
    room.w.Up(room.On("Socket"), 1);
    room.w.Step();
    EXPECT_FALSE(room.Panel().ActiveSelf());
    room.w.Up(room.On("Socket"), 0);
    room.w.Step();
    EXPECT_TRUE(room.Panel().ActiveSelf()) << "the first finger's own tap";
}

TEST(HintTrigger, TapsOverTheInterfaceDuringThePauseOrAnAdAreNoTapsOnTheWorld) {
    struct Case {
        const char* what;
        std::function<void(HintRoom&)> begin, end;
    };
    const std::vector<Case> cases = {
        {"over the interface", [](HintRoom& r) { r.w.Find("HintsHUD/Cover").SetActive(true); },
         [](HintRoom& r) { r.w.Find("HintsHUD/Cover").SetActive(false); }},
        {"during the pause", [](HintRoom&) { PauseManager::SignalPause(); },
         [](HintRoom&) { PauseManager::SignalResume(); }},
        {"while an ad holds the game still", [](HintRoom& r) { r.w.world.GetTime().timeScale = 0; },
         [](HintRoom& r) { r.w.world.GetTime().timeScale = 1; }},
    };
    for (const Case& c : cases) {
        HintRoom room;
        room.w.Step();  // the cover's first layout
        c.begin(room);
        room.w.Step();
        room.w.Tap(room.On("Socket"));
        EXPECT_FALSE(room.Panel().ActiveSelf()) << c.what;
        c.end(room);
        room.w.Step();
        room.w.Tap(room.On("Socket"));
        EXPECT_TRUE(room.Panel().ActiveSelf()) << c.what << ": and afterwards it is heard again";
    }
}

TEST(HintTrigger, ANewHintRestartsTheDisplayAndReplacesTheOneBefore) {
    HintRoom room;
    room.w.Tap(room.On("Socket"));
    room.w.Wait(1.5f);
    room.w.Tap(room.On("Socket"));
    room.w.Wait(2.2f);  // 3.7 s after the first tap, 2.2 s after the second
    EXPECT_TRUE(room.Panel().ActiveSelf()) << "the second tap started the time again";
    room.w.Wait(0.3f);
    EXPECT_FALSE(room.Panel().ActiveSelf());

    // The sign's panel has no animator: it shows and hides all the same, and takes the socket's
    // place on the screen.
    room.w.Tap(room.On("Socket"));
    room.w.Tap(room.On("Sign"));
    EXPECT_FALSE(room.Panel().ActiveSelf());
    EXPECT_TRUE(room.SignPanel().ActiveSelf());
    room.w.Wait(2.5f);
    EXPECT_FALSE(room.SignPanel().ActiveSelf());
}

TEST(HintTrigger, ASwitchedOffHintHearsNoTaps) {
    HintRoom room;
    room.w.Get<HintTrigger>("Socket").SetEnabled(false);  // as a fitted socket's
    room.w.Tap(room.On("Socket"));
    EXPECT_FALSE(room.Panel().ActiveSelf());
}

}  // namespace
}  // namespace lk::test
