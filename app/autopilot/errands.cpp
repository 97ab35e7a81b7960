#include "app/autopilot/errands.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/navigation.h"
#include "engine/ui.h"
#include "game/items/inventory_system.h"
#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"

namespace lk::autopilot::errands {

namespace {

// A tap reaches 2 from the eyes; standing this far off (horizontally) leaves room for the
// height of a table or the floor.
constexpr float kTapStandOff = 1.1f;

ItemInHand* Hand(World& world) {
    SceneObject* body = world.FindWithTag("Player");
    return body ? body->GetComponent<ItemInHand>() : nullptr;
}

bool IsInHand(World& world, const PickupItem* item) {
    const ItemInHand* hand = Hand(world);
    return hand && item && hand->currentItem.Get() == item;
}

// Where the body can stand to reach `item`: the end of the walkable way towards it. The nearest
// point of the mesh may lie on ground nobody can walk to (the yard behind a kitchen wall).
Vec3 StandingPointFor(Pilot& pilot, Vec3 item) {
    NavMeshPath path;
    NavMesh* mesh = pilot.BodyMesh();
    if (mesh && mesh->CalculatePath(pilot.Feet(), item, path) && !path.corners.empty())
        return path.corners.back();
    return item;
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
        co_await pilot.WalkTo(StandingPointFor(pilot, where), 0.35f);
        if (std::hypot(where.x - pilot.Feet().x, where.z - pilot.Feet().z) > kTapStandOff + 0.4f)
            co_await pilot.WalkTo(where, kTapStandOff, 5);
        co_await pilot.LookAt(where);
        Log::Info(Format("Autoplay: tapping {0} at {1} from {2}", name, where, pilot.Eyes()));
        co_await pilot.TapWorld(where);
        const bool pickedUp = co_await pilot.WaitUntil([item] { return item->isPickedUp; }, 0.5f);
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
    co_await pilot.WalkTo(StandingPointFor(pilot, target), 0.3f);
    // The last stretch straight at the volume: the mesh keeps its distance from the machines.
    co_await pilot.WalkTo(target, 0.05f, 2.5f);
    co_return co_await pilot.WaitUntil([item] { return item->isUsed; }, 1);
}

PilotTask FitPart(Pilot& pilot, std::string_view name, SceneObject* socket) {
    if (!socket)
        co_return false;
    if (PickupItem* item = FindItem(pilot.GetWorld(), name); item && item->isUsed)
        co_return true;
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
