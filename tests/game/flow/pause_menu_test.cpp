// The pause menu: freezing and releasing the game, what it hides and restores, the sliders and
// what they store, and leaving for the main menu through the advertising gate.
#include <gtest/gtest.h>

#include <cmath>

#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"
#include "game/player/player_movement.h"
#include "tests/game/flow/pause_world.h"

namespace lk::test {
namespace {

// The game time a dump reports.
double DumpedTime(const World& world) {
    const std::string json = DumpSceneJson(world);
    const size_t at = json.find("\"time\":");
    return std::stod(json.substr(at + 7));
}

TEST(PauseMenu, EscapeFreezesTheGameAndItsSoundAndResumeLetsTimeRunATenthOfASecondLater) {
    PauseWorld w;
    Audio& audio = w.world.GetService<Audio>();
    w.Press("Escape");
    EXPECT_TRUE(PauseManager::IsPaused());
    EXPECT_EQ(w.TimeScale(), 0);
    EXPECT_TRUE(audio.IsPaused());
    EXPECT_TRUE(w.Find("PauseMenu/Window").ActiveSelf());
    EXPECT_FALSE(w.Find("HUD").ActiveSelf());
    EXPECT_FALSE(w.Find("InventoryHUD").ActiveSelf());

    // Two dumps a second of frames apart show the same game time.
    const double first = DumpedTime(w.world);
    w.Seconds(1);
    EXPECT_EQ(DumpedTime(w.world), first);

    w.Menu().ResumeGame();
    EXPECT_FALSE(PauseManager::IsPaused());
    EXPECT_FALSE(audio.IsPaused());
    EXPECT_TRUE(w.Find("HUD").ActiveSelf());
    EXPECT_FALSE(w.Find("PauseMenu/Window").ActiveSelf());
    // The delay waits 0.1 s of real time with the time scale at 0: 5 frames are 0.083 s, the
    // seventh passes 0.1 s.
    w.Frames(5);
    EXPECT_EQ(w.TimeScale(), 0);
    w.Frames(2);
    EXPECT_EQ(w.TimeScale(), 1);
    EXPECT_GT(DumpedTime(w.world), first);
}

TEST(PauseMenu, PausingAgainBeforeTheResumeDelayEndsKeepsTheGameFrozen) {
    PauseWorld w;
    w.Menu().PauseGame();
    w.Frames(2);
    w.Menu().ResumeGame();
    w.Frames(3);  // 0.05 s: the resume is still waiting
    w.Menu().PauseGame();
    w.Seconds(0.5f);
    EXPECT_TRUE(PauseManager::IsPaused());
    EXPECT_EQ(w.TimeScale(), 0) << "the resume's delay must not set time running under the menu";
    w.Menu().TogglePause();
    w.Seconds(0.2f);
    EXPECT_EQ(w.TimeScale(), 1);
}

TEST(PauseMenu, ResumingShowsOnlyWhatThePauseHid) {
    PauseWorld w;
    // Something else (a note, the intro) has hidden the inventory before the pause came.
    w.Find("InventoryHUD").SetActive(false);
    w.Menu().PauseGame();
    w.Menu().ResumeGame();
    EXPECT_TRUE(w.Find("HUD").ActiveSelf());
    EXPECT_FALSE(w.Find("InventoryHUD").ActiveSelf()) << "whoever hid it restores it";
}

TEST(PauseMenu, TheDropButtonAfterResumeFollowsTheHeldItemAndTheHandKeepsItsLock) {
    struct Case {
        const char* item;  // "" for an empty hand
        bool locked;       // a locker, the safe's dial or a note holds the hand
        bool dropShown;
    };
    // Only the nail gun and the scissors can be dropped; a held hand shows no button at all.
    const Case cases[] = {
        {"Scissors", false, true},  {"Nailgun", false, true}, {"Key", false, false},
        {"Dynamite", false, false}, {"", false, false},       {"Scissors", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.locked ? " locked" : ""));
        PauseWorld w;
        ItemInHand& hand = w.Get<ItemInHand>("Player");
        if (*c.item)
            hand.ShowItemInHand(w.Get<PickupItem>(c.item));
        if (c.locked)
            hand.SetInteractionActive(true);
        w.Frames(1);
        w.Menu().PauseGame();
        SceneObject& drop = w.Find("InventoryHUD/DropButton");
        EXPECT_FALSE(drop.ActiveSelf()) << "hidden while paused";
        w.Menu().ResumeGame();
        EXPECT_EQ(drop.ActiveSelf(), c.dropShown);
        EXPECT_EQ(hand.isInteractionActive, c.locked) << "the pause never unlocks the hand";
    }
}

TEST(PauseMenu, TheStoredSensitivityReachesThePlayerAtTheStart) {
    struct Case {
        const char* name;
        bool stored;
        float value;     // stored
        float expected;  // at the player and on the slider
    };
    // The menu's own sensitivity (9, the slider's authored value) when nothing is stored; a
    // stored value equal to the slider's authored one must still reach the player, whose own
    // value is set to 3 here so that only the menu can have put 9 there.
    const Case cases[] = {
        {"nothing stored", false, 0, 9},
        {"stored as authored", true, 9, 9},
        {"stored", true, 14.5f, 14.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PauseWorld w([&](PauseWorld& world) {
            if (c.stored)
                world.world.Preferences().SetFloat("Sensitivity", c.value);
            world.world.Preferences().Save();
            world.Get<PlayerMovement>("Player").sensitivity = 3;
        });
        EXPECT_FLOAT_EQ(w.Get<PlayerMovement>("Player").sensitivity, c.expected);
        EXPECT_FLOAT_EQ(w.Get<Slider>("PauseMenu/Window/Panel/Sensitivity").Value(), c.expected);
        EXPECT_FALSE(w.world.Preferences().SaveRequested()) << "showing the value writes nothing";
    }
}

TEST(PauseMenu, MovingTheSensitivitySliderAppliesAtOnceAndLandsOnDiskSoon) {
    PauseWorld w;
    w.Menu().PauseGame();
    Slider& slider = w.Get<Slider>("PauseMenu/Window/Panel/Sensitivity");
    for (float v = 10; v <= 16; v += 1) {  // a drag over seven frames
        slider.SetValue(v);
        w.Frames(1);
    }
    EXPECT_FLOAT_EQ(w.Get<PlayerMovement>("Player").sensitivity, 16);
    EXPECT_FLOAT_EQ(w.Menu().sensitivity, 16);
    w.Seconds(0.3f);  // a requested save lands within a quarter second
    EXPECT_FLOAT_EQ(PreferenceStore(w.world.Preferences().Path()).GetFloat("Sensitivity"), 16);
}

TEST(PauseMenu, TheMainMenuButtonWithoutAnAdLeavesAbout1_2SecondsLaterOnceForADoublePress) {
    PauseWorld w([](PauseWorld& world) {
        world.world.GetService<AdSdk>().StandIn()->Script().interstitial.loadAfter = kNever;
    });
    w.Seconds(1);  // the SDK initialises after half a second
    ASSERT_TRUE(w.world.GetService<AdSdk>().IsInitialized());
    w.Menu().PauseGame();
    Log::Capture log;
    const double start = w.world.GetTime().unscaledTime;
    Button& button = w.Get<Button>("PauseMenu/Window/Panel/MainMenu");
    button.onClick.Raise();
    w.Frames(3);
    button.onClick.Raise();  // pressed again while the gate runs
    double leftAt = -1;
    for (int i = 0; i < 180 && leftAt < 0; ++i) {
        w.Frames(1);
        if (log.Count("Loading the main menu.") > 0)
            leftAt = w.world.GetTime().unscaledTime;
    }
    // 0.2 s of settling and five polls of 0.2 s, in real time, while the game is frozen.
    EXPECT_NEAR(leftAt - start, 1.2, 1.5 * PauseWorld::kFrame);
    EXPECT_EQ(log.Count("Interstitial ad not ready after waiting. Proceeding to Main Menu without ad."), 1u);
    w.Seconds(2);
    EXPECT_EQ(log.Count("Loading the main menu."), 1u) << "a second press starts no second gate";
    EXPECT_EQ(w.TimeScale(), 1);
    EXPECT_FALSE(w.world.GetService<Audio>().IsPaused());
    EXPECT_FALSE(PauseManager::IsPaused());
}

TEST(PauseMenu, TheClickIsHeardUnderTheGlobalPause) {
    PauseWorld w;
    Audio& audio = w.world.GetService<Audio>();
    w.Menu().PauseGame();
    w.Frames(1);
    audio.Capture()->Clear();
    w.Menu().PlayButtonClickSound();
    w.Frames(6);
    std::vector<float> out;
    audio.Capture()->Read(out);
    float peak = 0;
    for (float x : out)
        peak = std::max(peak, std::abs(x));
    EXPECT_GT(peak, 0.05f);
}

}  // namespace
}  // namespace lk::test
