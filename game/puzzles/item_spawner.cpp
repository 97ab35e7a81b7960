/*
 * Draws one enabled layout at random when the scene starts and puts its items in place. Start
 * gathers the active orders, picks one, records its name and gives its placements to SpawnItems.
 * There the name of the template's root decides each case: an object found under that name goes to
 * MoveItem, otherwise InstantiateItem makes a new one.
 */
#include "game/puzzles/item_spawner.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ItemSpawner)

void ItemSpawner::ItemPlacement::Reflect(FieldVisitor& v) {
    v.Editor("itemTemplate", itemTemplate);
    v.Editor("position", position);
    v.Editor("rotation", rotation);
}

void ItemSpawner::ItemOrder::Reflect(FieldVisitor& v) {
    v.Editor("orderName", orderName);
    v.Editor("isActive", isActive);
    v.Editor("placements", placements);
}

void ItemSpawner::Reflect(FieldVisitor& v) {
    v.Editor("orders", orders);
    v.State("selectedOrderName", selectedOrderName);
}

void ItemSpawner::Start() {
    // Holds pointers into `orders`, not copies, so no order may be added or removed while they are
    // in use.
    std::vector<const ItemOrder*> active;
    for (const ItemOrder& order : orders)
        if (order.isActive)
            active.push_back(&order);
    if (active.empty()) {
        Log::Warning("No orders are active! Please enable at least one order.");
        return;
    }
    // Relies on an exclusive upper bound: with two active orders the draw is Range(0, 2), giving 0
    // or 1, the two valid indexes. The return above keeps the range from being empty.
    const ItemOrder& chosen = *active[size_t(GetWorld().GetRandom().Range(0, int(active.size())))];
    selectedOrderName = chosen.orderName;
    Log::Info(chosen.orderName + " selected");
    SpawnItems(chosen.placements);
}

void ItemSpawner::SpawnItems(std::span<const ItemPlacement> order) {
    for (const ItemPlacement& placement : order) {
        if (!placement.itemTemplate) {
            Log::Warning(Format("ItemSpawner on '{0}': a placement at {1} names no item; skipped.",
                                Object().Path(), placement.position));
            continue;
        }
        // Looked up afresh for each placement, so when two placements find the same object it is
        // moved twice and stays at the later one.
        if (SceneObject* item = GetWorld().FindByName(placement.itemTemplate->RootName()))
            MoveItem(*item, placement);
        else
            InstantiateItem(placement);
    }
}

// Detached first, so the item no longer follows what held it (a drawer, a shelf's group).
void ItemSpawner::MoveItem(SceneObject& item, const ItemPlacement& placement) {
    Log::Info(Format("Before Moving {0}: position {1}, rotation {2}", item.Name(), item.Position(),
                     item.Rotation()));
    item.SetParent(nullptr, true);
    item.SetPositionAndRotation(placement.position, placement.rotation);
    Log::Info(Format("Moved {0} to position {1} with rotation {2}", item.Name(), placement.position,
                     placement.rotation));
    Log::Info(Format("After Moving {0}: position {1}, rotation {2}", item.Name(), item.Position(),
                     item.Rotation()));
}

void ItemSpawner::InstantiateItem(const ItemPlacement& placement) {
    SceneObject* item = GetWorld().Instantiate(*placement.itemTemplate.get(), nullptr, placement.position,
                                               placement.rotation);
    // Without a new object there is nothing to log, and SpawnItems goes on with the next
    // placement.
    if (!item)
        return;
    Log::Info(Format("Instantiated {0} at position {1} with rotation {2}", item->Name(), placement.position,
                     placement.rotation));
    Log::Info(Format("After Instantiating {0}: position {1}, rotation {2}", item->Name(), item->Position(),
                     item->Rotation()));
}

}  // namespace lk
