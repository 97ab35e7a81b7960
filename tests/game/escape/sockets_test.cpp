// The lever and valve sockets on the player body: what each accepts, the lamps and the indicators.
#include <gtest/gtest.h>

#include "game/items/inventory_system.h"
#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"
#include "game/puzzles/indicator.h"
#include "game/puzzles/lever_interaction.h"
#include "game/puzzles/valve_interaction.h"
#include "tests/game/items/items_world.h"

namespace lk::test {
namespace {

// The items room's player with the sockets added to its body, the door's indicators, and parts
// handed to it as if taken from the inventory. The volumes are entered by calling the body's
// trigger callback with the socket's collider, as the physics step does.
struct SocketRoom {
    Log::Capture log;  // the missing lamps and steam of the bare room are logged, as they should be
    ItemsWorld w;
    LeverInteraction& levers = w.Find("Player").AddComponent<LeverInteraction>();
    ValveInteraction& valves = w.Find("Player").AddComponent<ValveInteraction>();

    SocketRoom() {
        SceneObject& lamps = w.world.CreateObject("Indicators");
        lamps.AddComponent<IndicatorA>();
        lamps.AddComponent<IndicatorB>();
        levers.itemInHand = valves.itemInHand = &w.Hand();
        levers.redLeverTrigger = &Socket("RedSocket", "Untagged");
        levers.yellowLeverTrigger = &Socket("YellowSocket", "Untagged");
        levers.blueLeverTrigger = &Socket("BlueSocket", "Untagged");
        valves.valveTrigger1 = &Socket("ValveSocket1", "ValveTrigger1");
        valves.valveTrigger2 = &Socket("ValveSocket2", "ValveTrigger2");
        levers.mainIndicatorRenderer = &w.world.CreateObject("MainLamp").AddComponent<MeshRenderer>();
        w.Step();  // the sockets' starts
    }
    SceneObject& Socket(const char* name, const char* tag) {
        SceneObject& o = w.world.CreateObject(name);
        o.SetTag(tag);
        o.AddComponent<BoxCollider>().isTrigger = true;
        return o;
    }
    /// A part named `name` in the first inventory slot and in the hand.
    PickupItem& Hold(const char* name) {
        PickupItem& part = w.world.CreateObject(name).AddComponent<PickupItem>();
        w.Inventory().AddItem(part);
        w.Inventory().currentSlotIndex = 0;
        w.Hand().ShowItemInHand(part);
        return part;
    }
    void Enter(const char* socket) {
        Collider* volume = w.Find(socket).GetComponent<Collider>();
        levers.OnTriggerEnter(*volume);
        valves.OnTriggerEnter(*volume);
    }
    PickupItem* Held() { return w.Hand().currentItem.Get(); }
};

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
