#pragma once
// The items room's player with the lever and valve sockets on its body (tests of the sockets).
#include "game/items/inventory_system.h"
#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"
#include "game/puzzles/indicator.h"
#include "game/puzzles/lever_interaction.h"
#include "game/puzzles/valve_interaction.h"
#include "tests/game/items/items_world.h"

namespace lk::test {

// The items room's player with the sockets added to its body, the door's indicators, and parts
// handed to it as if taken from the inventory. The volumes are entered by calling the body's
// trigger callback with the socket's collider, as the physics step does.
struct SocketRoom {
    Log::Capture log;  // the missing lamps and steam of the bare room are logged, as they should be
    ItemsWorld w;
    LeverInteraction& levers = w.Find("Player").AddComponent<LeverInteraction>();
    ValveInteraction& valves = w.Find("Player").AddComponent<ValveInteraction>();

    explicit SocketRoom(bool sayWhereTheHandIs = true) {
        SceneObject& lamps = w.world.CreateObject("Indicators");
        lamps.AddComponent<IndicatorA>();
        lamps.AddComponent<IndicatorB>();
        if (sayWhereTheHandIs)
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

}  // namespace lk::test
