// The small props: the gear box fitted in any order and opening what it bars, the chest that
// ignores taps while its lid moves, the props that fade when tapped and the one that stirs once
// per visit. The room is tests/content/puzzles/props_room.yaml.
#include <gtest/gtest.h>

#include "game/flow/pause_manager.h"
#include "game/puzzles/chest_interaction.h"
#include "game/puzzles/gear_system.h"
#include "game/puzzles/object_sound_interaction.h"
#include "game/puzzles/proximity_animator.h"
#include "tests/game/items/items_world.h"

namespace lk::test {
namespace {

const Vec3 kAtBox{0, 0.05f, -6.2f};  // in the gear box's volume, in front of its bars
const Vec3 kAway{0, 0.05f, 0};       // where the gears and the key wait at eye level ahead
const char* const kGear[] = {"Gear1", "Gear2", "Gear3"};
const char* const kPlace[] = {"GearBox/Gears/Spindle1/Gear1", "GearBox/Gears/Spindle2/Gear2",
                              "GearBox/Gears/Spindle3/Gear3"};

struct PropsRoom {
    ItemsWorld w{"tests/content/puzzles/props_room.yaml"};

    GearSystem& Box() { return w.Get<GearSystem>("GearBox"); }
    bool Fitted(int gear) { return w.world.FindByPath(kPlace[gear])->ActiveSelf(); }
    bool BarsHold() { return w.Find("GearBox/Barrier").GetComponent<BoxCollider>()->Enabled(); }
    void Walk(Vec3 to) {
        w.Place("Player", to);
        w.Step();
    }
    // Picks the item up where it waits and takes it into the hand from its slot.
    void TakeIntoHand(const char* item) {
        Walk(kAway);
        w.PickUp({item});
        w.Wait(1.1f);  // the inventory takes no second choice within a second
        const bool first = w.Inventory().items[0] == &w.Item(item);
        w.Tap(w.Centre(first ? "InventoryHUD/InventoryPanel/Slot1" : "InventoryHUD/InventoryPanel/Slot2"));
        ASSERT_EQ(w.Hand().currentItem, &w.Item(item));
    }
    void Bring(const char* gear) {
        TakeIntoHand(gear);
        Walk(kAtBox);
    }
};

TEST(GearBoxInAnyOrder, EachGearFitsOnItsSpindleAndTheThirdOpensTheBars) {
    for (const std::array<int, 3>& order : {std::array{2, 0, 1}, std::array{1, 2, 0}}) {
        PropsRoom r;
        for (int step = 0; step < 3; ++step) {
            const int gear = order[size_t(step)];
            EXPECT_TRUE(r.BarsHold()) << "still barred before gear " << step + 1;
            r.Bring(kGear[gear]);
            PickupItem& item = r.w.Item(kGear[gear]);
            EXPECT_TRUE(r.Fitted(gear)) << kGear[gear];
            EXPECT_FALSE(r.w.Hand().currentItem);
            EXPECT_FALSE(item.Object().ActiveSelf());
            for (const Ref<PickupItem>& held : r.w.Inventory().items)
                EXPECT_NE(held, &item) << "its slot is free";
            EXPECT_EQ(r.Box().installedGears, step + 1);
        }
        EXPECT_FALSE(r.BarsHold());
        r.w.Step();  // the controllers take their triggers in the next animation phase
        EXPECT_TRUE(r.w.Get<Animator>("GearBox").GetCurrentStateInfo(0).IsName("Opening"));
        EXPECT_TRUE(r.w.Get<Animator>("GearBox/Gears").GetCurrentStateInfo(0).IsName("Turning"));
    }
}

TEST(GearBox, TheDynamiteInsideIsTakenOnlyOnceTheBoxIsOpen) {
    PropsRoom r;
    // From 0.5 in front of the bars, looking down at the stick 0.98 below the eye and 0.7 ahead:
    // 1.2 from the eye, within reach, 54.5 degrees down.
    auto lookAtStick = [&](bool look) {
        r.Walk(look ? Vec3(0, 0.05f, -6.3f) : kAway);
        r.w.Find("Player/Pivot").SetEulerAngles({0, look ? 180.0f : 0.0f, 0});
        r.w.Find("Player/Pivot/Camera").SetEulerAngles({look ? 54.5f : 0.0f, look ? 180.0f : 0.0f, 0});
        r.w.Step();
    };
    lookAtStick(true);
    r.w.PickUp({"Dynamite"});
    EXPECT_FALSE(r.w.Item("Dynamite").isPickedUp) << "the bars keep the hand out";
    lookAtStick(false);
    for (const char* gear : kGear)
        r.Bring(gear);
    ASSERT_FALSE(r.BarsHold());
    lookAtStick(true);
    r.w.PickUp({"Dynamite"});
    EXPECT_TRUE(r.w.Item("Dynamite").isPickedUp);
}

TEST(GearBox, AGearIntoAFilledPlaceStaysInTheHand) {
    PropsRoom r;
    r.Bring("Gear1");
    ASSERT_TRUE(r.Fitted(0));
    // A second gear of the first size (a copy of the same item) finds its spindle taken.
    std::string error;
    auto gear = r.w.world.Assets().Load<Template>("templates/items/gear1.yaml", error);
    ASSERT_TRUE(gear) << error;
    SceneObject& twin = *r.w.world.Instantiate(*gear, nullptr, kAway + Vec3(0, 1.6f, 1.5f), Quat(1, 0, 0, 0));
    r.w.Step();
    r.w.Hand().ShowItemInHand(*twin.GetComponent<PickupItem>());
    r.w.Wait(0.5f);
    EXPECT_EQ(r.w.Hand().currentItem, twin.GetComponent<PickupItem>()) << "it stays in the hand";
    EXPECT_TRUE(twin.ActiveSelf());
    EXPECT_EQ(r.Box().installedGears, 1);
}

TEST(GearBox, AGearChosenWhileStandingInTheVolumeFitsOnTheNextStep) {
    PropsRoom r;
    r.w.PickUp({"Gear2", "Key"});
    r.w.Wait(1.1f);
    r.w.Tap(r.w.Centre("InventoryHUD/InventoryPanel/Slot2"));  // the key
    r.Walk(kAtBox);
    r.w.Wait(0.5f);
    EXPECT_EQ(r.w.Hand().currentItem, &r.w.Item("Key")) << "the box takes gears only";
    EXPECT_EQ(r.Box().installedGears, 0);
    r.w.Wait(0.6f);
    r.w.Tap(r.w.Centre("InventoryHUD/InventoryPanel/Slot1"));  // the gear, without leaving the box
    r.w.Step();
    EXPECT_TRUE(r.Fitted(1));
    EXPECT_EQ(r.Box().installedGears, 1);
    EXPECT_EQ(r.w.Inventory().items[1], &r.w.Item("Key"));
}

// The chest stands 1.3 ahead of a player at (8, 0, 0), its lid at eye level.
struct ChestRoom : PropsRoom {
    ChestRoom() { Walk({8, 0.05f, 0}); }
    ChestInteraction& Chest() { return w.Get<ChestInteraction>("Chest"); }
    Animator& Lid() { return w.Get<Animator>("Chest"); }
    void TapChest() { w.Tap(w.ScreenPoint(w.Find("Chest").Position() + Vec3(0, 0.3f, 0))); }
};

TEST(Chest, ATapDuringTheOpeningIsIgnoredAndOneAfterItOpensAgain) {
    ChestRoom r;
    r.TapChest();
    r.w.Step();
    EXPECT_TRUE(r.Chest().isAnimating);
    EXPECT_TRUE(r.Lid().GetCurrentStateInfo(0).IsName("OpenChestAnimation"));
    EXPECT_TRUE(r.w.Get<AudioSource>("Chest").IsPlaying()) << "its creak";
    r.w.Wait(1.0f);
    const float before = r.Lid().GetCurrentStateInfo(0).normalizedTime;
    r.TapChest();  // 1 s into the 2.5 s opening
    r.w.Step();
    EXPECT_GT(r.Lid().GetCurrentStateInfo(0).normalizedTime, before) << "the opening went on, not again";
    // The opening plays out 2.5 s after the tap; then the lid falls shut in 0.6 s.
    r.w.Wait(1.6f);
    EXPECT_FALSE(r.Chest().isAnimating);
    r.w.Wait(0.8f);
    EXPECT_TRUE(r.Lid().GetCurrentStateInfo(0).IsName("Closed"));
    r.TapChest();
    r.w.Step();
    EXPECT_TRUE(r.Chest().isAnimating) << "opens again";
    EXPECT_TRUE(r.Lid().GetCurrentStateInfo(0).IsName("OpenChestAnimation"));
}

TEST(Chest, AnOpeningThatNeverShowsItsStateEndsAfterItsTimeOut) {
    ChestRoom r;
    // A controller without "OpenChestAnimation" (the gear box's): the wait must still end.
    std::string error;
    auto other = r.w.world.Assets().Load<AnimationController>("animation/gear_box.yaml", error);
    ASSERT_TRUE(other) << error;
    r.Lid().SetController(other);
    r.TapChest();
    r.w.Step();
    ASSERT_TRUE(r.Chest().isAnimating);
    r.w.Wait(r.Chest().openingTimeout - 0.2f);
    EXPECT_TRUE(r.Chest().isAnimating);
    r.w.Wait(0.3f);
    EXPECT_FALSE(r.Chest().isAnimating) << "5 s of game time at most";
}

TEST(Chest, TapsUnderThePauseOrOverTheInterfaceOpenNothing) {
    ChestRoom r;
    PauseManager::SignalPause();
    r.TapChest();
    r.w.Step();
    PauseManager::SignalResume();
    EXPECT_FALSE(r.Chest().isAnimating);
    // A press made before the pause completes nothing after it.
    r.w.Down(r.w.ScreenPoint(r.w.Find("Chest").Position() + Vec3(0, 0.3f, 0)));
    r.w.Step();
    PauseManager::SignalPause();
    r.w.Step();
    PauseManager::SignalResume();
    r.w.Up(r.w.ScreenPoint(r.w.Find("Chest").Position() + Vec3(0, 0.3f, 0)));
    r.w.Step();
    EXPECT_FALSE(r.Chest().isAnimating);
    // A button of a menu lying over the chest takes the tap.
    SceneObject& menu = r.w.world.CreateObject("Menu");
    menu.AddComponent<Canvas>();
    SceneObject& button = r.w.world.CreateObject("Button");
    button.SetParent(&menu);
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    r.w.Step();
    r.TapChest();
    r.w.Step();
    EXPECT_FALSE(r.Chest().isAnimating);
}

// The music box stands 1.4 ahead of a player at (-8, 0, 0), behind an untagged pane 0.9 ahead;
// the radio 0.6 to its right.
struct SoundRoom : PropsRoom {
    SoundRoom() { Walk({-8, 0.05f, 0}); }
    ObjectSoundInteraction& MusicBox() { return w.Get<ObjectSoundInteraction>("MusicBox"); }
    ObjectSoundInteraction& Radio() { return w.Get<ObjectSoundInteraction>("Radio"); }
    void TapMusicBox() { w.Tap(w.ScreenPoint(w.Find("MusicBox").Position() + Vec3(0, 0.05f, 0))); }
    float BoxOpacity() { return w.Get<MeshRenderer>("MusicBox/Box/Case").GetMaterial().GetColor("_Color").a; }
};

TEST(SoundProp, ATapThroughAnUntaggedPanePlaysItAndFadesItOverSixSeconds) {
    SoundRoom r;
    // Nothing of another fade: a part without renderers ends its fade at once, and must not end
    // the box's.
    r.MusicBox().additionalObjectsToFade = {&r.w.Find("Pane")};
    r.TapMusicBox();
    r.w.Step();
    EXPECT_TRUE(r.w.Get<AudioSource>("MusicBox").IsPlaying());
    EXPECT_TRUE(r.MusicBox().isFading);
    EXPECT_FALSE(r.Radio().isFading) << "only the prop that was tapped";
    EXPECT_FALSE(r.w.Get<AudioSource>("Radio").IsPlaying());
    r.w.Wait(3);
    // Halfway through the six seconds: opacity near 1 - 3/6.
    EXPECT_NEAR(r.BoxOpacity(), 0.5f, 0.02f);
    EXPECT_TRUE(r.MusicBox().isFading) << "the pane's empty fade did not end it";
    r.TapMusicBox();  // ignored while fading
    r.w.Wait(3.1f);
    EXPECT_FALSE(r.MusicBox().isFading);
    EXPECT_FALSE(r.w.Find("MusicBox/Box").ActiveSelf());
    EXPECT_EQ(r.BoxOpacity(), 0);
    EXPECT_TRUE(r.w.Find("MusicBox").ActiveSelf()) << "the root keeps playing the tune";
}

TEST(SoundProp, TheFadeStandsStillUnderThePause) {
    SoundRoom r;
    r.TapMusicBox();
    r.w.Wait(1.5f);
    r.w.world.GetTime().timeScale = 0;
    r.w.Step();  // the frame's opacity was worked out from the time before it stood still
    const float opacity = r.BoxOpacity();
    EXPECT_GT(opacity, 0.7f);
    r.w.Step(50);
    EXPECT_EQ(r.BoxOpacity(), opacity);
    r.w.world.GetTime().timeScale = 1;
}

TEST(ProximityProp, EachVisitStirsItOnceAndLeavingStillsItOnce) {
    PropsRoom r;
    ProximityAnimator& chair = r.w.Get<ProximityAnimator>("RockingChair");
    Log::Capture log;
    for (int visit = 0; visit < 2; ++visit) {
        r.Walk({-6, 0.05f, -8.5f});  // 1.5 from the chair
        r.w.Wait(3);
        EXPECT_TRUE(chair.isPlayerNear);
        EXPECT_TRUE(r.w.Get<Animator>("RockingChair").GetCurrentStateInfo(0).IsName("Swaying"));
        r.Walk({-6, 0.05f, -5});  // 5 away
        r.w.Wait(3);              // a sway of 2.4 s ends before it comes to rest
        EXPECT_FALSE(chair.isPlayerNear);
        EXPECT_TRUE(r.w.Get<Animator>("RockingChair").GetCurrentStateInfo(0).IsName("Still"));
    }
    EXPECT_EQ(log.Count("RockingChair: the player came near"), 2);
    EXPECT_EQ(log.Count("RockingChair: the player went away"), 2);
}

}  // namespace
}  // namespace lk::test
