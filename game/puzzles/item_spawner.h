#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/core.h"

namespace lk {

/// The house's prepared item layouts: at the start of a game one of the `orders` switched on is
/// drawn with the engine's generator and each of its items is moved to its place (detached from
/// whatever held it), or created there from its template when the scene has no such item. One per
/// game scene. Works once at start; no frame work.
class ItemSpawner : public Behaviour {
    LK_BEHAVIOUR(ItemSpawner)
public:
    /// One item's place: the item is the scene object named as the template's root, else a copy.
    struct ItemPlacement {
        Asset<Template> itemTemplate;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        void Reflect(FieldVisitor& v);
    };
    /// A whole layout, drawn only while `isActive`.
    struct ItemOrder {
        std::string orderName;
        bool isActive = false;
        std::vector<ItemPlacement> placements;
        void Reflect(FieldVisitor& v);
    };

    std::vector<ItemOrder> orders{
        {"Order 1", false, {}}, {"Order 2", false, {}}, {"Order 3", false, {}}, {"Order 4", false, {}}};
    std::string selectedOrderName;  // "" until a layout is drawn

    /// Places the items of one layout, in order; an empty template is logged and skipped.
    void SpawnItems(std::span<const ItemPlacement> order);

    void Reflect(FieldVisitor& v) override;
    void Start() override;

private:
    void MoveItem(SceneObject& item, const ItemPlacement& placement);
    void InstantiateItem(const ItemPlacement& placement);
};

}  // namespace lk
