#include "app/autopilot/errands.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/autopilot/ways.h"
#include "engine/ui.h"
#include "game/items/inventory_system.h"
#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"

namespace lk::autopilot::errands {

namespace {

// A tap reaches 2 from the eyes; standing this far off (horizontally) leaves room for the
// height of a table or the floor.
constexpr float kTapStandOff = 1.1f;
// Within the tap's reach with room to spare, and no nearer than the body's edge and a little.
constexpr float kTapReach = 1.8f;
constexpr float kNearestStand = 0.45f;
// Farther than this from a socket's middle, the body is out of its volume.
constexpr float kOutsideTheSocket = 1.5f;

ItemInHand* Hand(World& world) {
    SceneObject* body = world.FindWithTag("Player");
    return body ? body->GetComponent<ItemInHand>() : nullptr;
}

bool IsInHand(World& world, const PickupItem* item) {
    const ItemInHand* hand = Hand(world);
    return hand && item && hand->currentItem.Get() == item;
}

}  // namespace

PickupItem* FindItem(World& world, std::string_view name) {
    std::vector<PickupItem*> items;
    world.FindObjectsOfType(items, true);
    for (PickupItem* item : items)
        if (item->Object().Name() == name)
            return item;
    return nullptr;
}

PilotTask PickUp(Pilot& pilot, std::string_view name) {
    World& world = pilot.GetWorld();
    pilot.Hands().Note("pick up " + std::string(name));
    for (int attempt = 0; attempt < 4; ++attempt) {
        PickupItem* item = FindItem(world, name);
        if (!item)
            co_return false;
        if (item->isPickedUp)
            co_return true;
        const Vec3 where = item->Object().Position();
        co_await ways::GoTo(pilot, where, kTapStandOff);
        // An item low down (on the floor) is out of reach from a table's distance: nearer, and
        // a little nearer at each try.
        // The step nearer may leave the walkable mesh (beside a crate): back afterwards.
        const Vec3 stand = pilot.Feet();
        const float below = pilot.Eyes().y - where.y;
        const float within =
            std::sqrt(std::max(kTapReach * kTapReach - below * below, 0.0f)) - 0.15f * attempt;
        if (within < kTapStandOff)
            co_await pilot.WalkTo(where, std::max(within, kNearestStand), 3);
        co_await pilot.LookAt(where);
        Log::Info(Format("Autoplay: tapping {0} at {1} from {2}", name, where, pilot.Eyes()));
        co_await pilot.TapWorld(where);
        const bool pickedUp = co_await pilot.WaitUntil([item] { return item->isPickedUp; }, 0.5f);
        if (within < kTapStandOff)
            co_await pilot.WalkTo(stand, 0.2f, 3);
        if (pickedUp)
            co_return true;
    }
    co_return false;
}

PilotTask TakeIntoHand(Pilot& pilot, std::string_view name) {
    World& world = pilot.GetWorld();
    PickupItem* item = FindItem(world, name);
    InventorySystem* inventory = InventorySystem::Instance.Get();
    if (!item || !inventory)
        co_return false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (IsInHand(world, item))
            co_return true;
        const auto& slots = inventory->GetItems();
        const Ref<SceneObject>* tile = nullptr;
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].Get() == item)
                tile = i == 0 ? &inventory->slot1 : &inventory->slot2;
        const RectTransform* rect =
            tile && tile->Get() ? tile->Get()->GetComponent<RectTransform>() : nullptr;
        if (!rect)
            co_return false;
        co_await pilot.TapElement(*rect);
        // Switching tiles is locked for 1 s after the last switch.
        const bool held = co_await pilot.WaitUntil([&world, item] { return IsInHand(world, item); }, 1.2f);
        if (held)
            co_return true;
    }
    co_return false;
}

PilotTask CarryInto(Pilot& pilot, std::string_view name, SceneObject& socket) {
    World& world = pilot.GetWorld();
    PickupItem* item = FindItem(world, name);
    if (!item)
        co_return false;
    pilot.Hands().Note("carry " + std::string(name) + " into " + socket.Path());
    const Vec3 target = socket.Position();
    for (int attempt = 0; attempt < 3 && !item->isUsed; ++attempt) {
        // The socket takes the item as the body walks into its volume: from outside it. An item
        // that lay beside its socket was picked up from within.
        const Vec3 away{pilot.Feet().x - target.x, 0, pilot.Feet().z - target.z};
        if (glm::length(away) < kOutsideTheSocket)
            co_await pilot.WalkTo(target + glm::normalize(away + Vec3(1e-3f, 0, 0)) * kOutsideTheSocket, 0.2f,
                                  4);
        co_await ways::GoTo(pilot, target, 0.3f);
        if (item->isUsed)
            break;
        // A trap cut on the way leaves the scissors in the hand.
        const bool held = co_await TakeIntoHand(pilot, name);
        if (!held)
            co_return false;
        // The last stretch straight at the volume: the mesh keeps its distance from the machines.
        co_await pilot.WalkTo(target, 0.05f, 2.5f);
        co_await pilot.WaitUntil([item] { return item->isUsed; }, 1);
    }
    co_return item->isUsed;
}

PilotTask FitPart(Pilot& pilot, std::string_view name, SceneObject* socket) {
    // A fitted part is used, or gone with its socket switched off (a valve's wheel turns into the
    // pipe's): a step played again after a break finds it so.
    const PickupItem* part = FindItem(pilot.GetWorld(), name);
    if ((part && part->isUsed) || (!part && !socket))
        co_return true;
    if (!socket)
        co_return false;
    // GCC 12 miscompiles a co_await inside an if's condition: each result is named first.
    const bool pickedUp = co_await PickUp(pilot, name);
    if (!pickedUp)
        co_return false;
    const bool held = co_await TakeIntoHand(pilot, name);
    if (!held)
        co_return false;
    co_return co_await CarryInto(pilot, name, *socket);
}

}  // namespace lk::autopilot::errands
