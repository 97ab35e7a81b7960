// The lever and valve sockets on the player body: what each accepts, the lamps and the indicators.
#include <gtest/gtest.h>

#include "game/items/hint_trigger.h"
#include "tests/game/escape/socket_room.h"

namespace lk::test {
namespace {

TEST(Sockets, AHandleInAnotherLeversSocketStaysInTheHand) {
    SocketRoom room;
    PickupItem& yellow = room.Hold("YellowLever");
    room.Enter("RedSocket");
    room.Enter("BlueSocket");
    EXPECT_EQ(room.Held(), &yellow);
    EXPECT_EQ(LeverInteraction::NumberOfLeversActivated, 0);
    room.Enter("YellowSocket");
    EXPECT_EQ(room.Held(), nullptr);
    EXPECT_TRUE(yellow.isUsed);
    EXPECT_FALSE(yellow.Object().ActiveSelf()) << "the fitted handle leaves the world";
    EXPECT_EQ(room.w.Inventory().items[0].Get(), nullptr) << "and its inventory slot";
    EXPECT_TRUE(room.levers.isYellowLeverUsed);
}

// Whatever the order, the main lamp and IndicatorB light activationDelay (1 s) after the third.
TEST(Sockets, TheThirdLeverInAnyOrderLightsIndicatorBASecondLater) {
    const std::vector<std::vector<const char*>> orders = {{"Red", "Yellow", "Blue"},
                                                          {"Blue", "Red", "Yellow"}};
    for (const auto& order : orders) {
        SocketRoom room;
        for (size_t i = 0; i < order.size(); ++i) {
            room.Hold((std::string(order[i]) + "Lever").c_str());
            room.Enter((std::string(order[i]) + "Socket").c_str());
            EXPECT_EQ(LeverInteraction::NumberOfLeversActivated, int(i + 1));
            if (i == 1) {
                room.w.Wait(1.5f);
                EXPECT_FALSE(IndicatorB::Instance->isActive) << "two levers leave it off";
            }
        }
        room.w.Wait(0.9f);
        EXPECT_FALSE(IndicatorB::Instance->isActive);
        room.w.Wait(0.2f);
        EXPECT_TRUE(IndicatorB::Instance->isActive);
        EXPECT_TRUE(room.levers.mainIndicatorRenderer->GetMaterial().IsKeywordEnabled("_EMISSION"));
    }
}

TEST(Sockets, AFittedSocketReenteredDoesNothing) {
    SocketRoom room;
    room.Hold("RedLever");
    room.Enter("RedSocket");
    PickupItem& second = room.Hold("RedLever");  // a second handle of the same name
    room.Enter("RedSocket");
    EXPECT_EQ(room.Held(), &second);
    EXPECT_EQ(LeverInteraction::NumberOfLeversActivated, 1);
}

// A fitted socket has nothing left to tell: its hint goes quiet and its mark leaves the floor,
// while the sockets still to fill keep theirs.
TEST(Sockets, AFittedLeverSocketsHintAndMarkAreSwitchedOff) {
    SocketRoom room;
    HintTrigger& redHint = room.w.Find("RedSocket").AddComponent<HintTrigger>();
    HintTrigger& blueHint = room.w.Find("BlueSocket").AddComponent<HintTrigger>();
    SceneObject& redMark = room.w.world.CreateObject("RedMark");
    SceneObject& blueMark = room.w.world.CreateObject("BlueMark");
    room.levers.redLeverHint = &redMark;
    room.levers.blueLeverHint = &blueMark;
    room.Hold("RedLever");
    room.Enter("RedSocket");
    EXPECT_FALSE(redHint.Enabled());
    EXPECT_FALSE(redMark.ActiveSelf());
    EXPECT_TRUE(blueHint.Enabled());
    EXPECT_TRUE(blueMark.ActiveSelf());
    // The yellow socket has neither: fitting it goes on all the same.
    room.Hold("YellowLever");
    room.Enter("YellowSocket");
    EXPECT_EQ(LeverInteraction::NumberOfLeversActivated, 2);
}

TEST(Sockets, EachValveFitsOnlyItsOwnSocketAndBothLightIndicatorA) {
    SocketRoom room;
    PickupItem& wheel2 = room.Hold("Valve2");
    room.Enter("ValveSocket1");  // crosswise: refused
    EXPECT_EQ(room.Held(), &wheel2);
    EXPECT_TRUE(room.w.Find("ValveSocket1").ActiveSelf());
    room.Enter("ValveSocket2");
    EXPECT_EQ(room.Held(), nullptr);
    EXPECT_FALSE(room.w.Find("ValveSocket2").ActiveSelf()) << "a fitted socket is switched off";
    room.Hold("Valve1");
    room.Enter("ValveSocket1");
    EXPECT_EQ(room.Held(), nullptr);
    room.w.Wait(1.4f);
    EXPECT_FALSE(IndicatorA::Instance->isActive);
    room.w.Wait(0.2f);
    EXPECT_TRUE(IndicatorA::Instance->isActive) << "1.5 s after the second valve";
}

TEST(Sockets, ASocketsSteamAndHissDieAwayOverTwoSeconds) {
    SocketRoom room;
    ParticleEmitter& steam = room.w.world.CreateObject("Steam").AddComponent<ParticleEmitter>();
    AudioSource& hiss = room.w.world.CreateObject("Hiss").AddComponent<AudioSource>();
    steam.rate = 40;
    hiss.SetVolume(0.8f);
    room.valves.smokeParticleSystem1 = &steam;
    room.valves.smokeAudioSource1 = &hiss;
    room.Hold("Valve1");
    room.Enter("ValveSocket1");
    room.w.Wait(1);
    // Halfway through the fade: about half the rate and the volume.
    EXPECT_NEAR(steam.rate, 20, 2);
    EXPECT_NEAR(hiss.Volume(), 0.4f, 0.04f);
    room.w.Wait(1.1f);
    EXPECT_EQ(steam.rate, 0);
    EXPECT_EQ(hiss.Volume(), 0);
    EXPECT_FALSE(steam.IsPlaying());
}

// Without the hand the start stops early: the sockets take nothing, and nothing they would have
// needed is touched.
TEST(Sockets, WithoutTheHandTheSocketsTakeNothing) {
    SocketRoom room(false);
    EXPECT_TRUE(
        room.log.Contains("One or more components are not assigned in the inspector.", LogLevel::Error));
    PickupItem& red = room.Hold("RedLever");
    room.Enter("RedSocket");
    PickupItem& wheel = room.Hold("Valve1");
    room.Enter("ValveSocket1");
    EXPECT_EQ(LeverInteraction::NumberOfLeversActivated, 0);
    EXPECT_FALSE(red.isUsed);
    EXPECT_FALSE(wheel.isUsed);
    EXPECT_TRUE(room.w.Find("ValveSocket1").ActiveSelf());
    EXPECT_EQ(room.levers.audioSource.Get(), nullptr) << "no sounds after a failed start";
}

TEST(Sockets, ANewGameStartsWithEveryLeverAndValveUnfitted) {
    {
        SocketRoom finished;
        finished.Hold("RedLever");
        finished.Enter("RedSocket");
        finished.Hold("Valve1");
        finished.Enter("ValveSocket1");
        ASSERT_EQ(LeverInteraction::NumberOfLeversActivated, 1);
    }
    SocketRoom next;
    EXPECT_EQ(LeverInteraction::NumberOfLeversActivated, 0);
    EXPECT_FALSE(LeverInteraction::isRedLeverLogged);
    EXPECT_FALSE(ValveInteraction::isValve1Logged);
}

}  // namespace
}  // namespace lk::test
