#pragma once
// A headless world holding the items test room (tests/content/items/room.yaml) with the game's
// own content, fingers to tap it with, and the lookups the items tests share. `beforeLoad` sets
// up the world first (a stored mode, the advertising stand-in's script).
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "game/flow/pause_manager.h"
#include "game/items/inventory_system.h"
#include "game/items/item_in_hand.h"
#include "game/items/message_manager.h"
#include "game/items/pickup_item.h"
#include "game/items/player_interaction.h"

namespace lk::test {

inline constexpr float kFrame = 0.02f;  // one fixed step per frame

class ItemsWorld {
public:
    explicit ItemsWorld(const std::string& scene = "tests/content/items/room.yaml",
                        const std::function<void(World&)>& beforeLoad = {});

    World world;

    SceneObject& Find(std::string_view path);
    template <class T>
    T& Get(std::string_view path) {
        T* t = Find(path).GetComponent<T>();
        if (!t)
            throw std::runtime_error("no such behaviour on " + std::string(path));
        return *t;
    }
    PickupItem& Item(std::string_view name) { return Get<PickupItem>(name); }
    InventorySystem& Inventory() { return *InventorySystem::Instance; }
    ItemInHand& Hand() { return Get<ItemInHand>("Player"); }
    Camera& MainCamera() { return *Camera::Main(world); }

    /// Where a world point shows on screen.
    Vec2 ScreenPoint(Vec3 worldPoint);
    /// The centre of an interface element, as of the last layout.
    Vec2 Centre(std::string_view path);
    /// Moves an object and lets the physics see it there at once.
    void Place(std::string_view path, Vec3 position);

    void Step(int frames = 1, float dt = kFrame);
    /// Steps whole frames until `seconds` of game time have passed.
    void Wait(float seconds);
    void Down(Vec2 at, int finger = 0);
    void Move(Vec2 to, int finger = 0);
    void Up(Vec2 at, int finger = 0);
    /// Down on one frame, up on the next.
    void Tap(Vec2 at, int finger = 0);
    /// Down at `from`, moved to `to` on the next frame, lifted there on the one after.
    void Drag(Vec2 from, Vec2 to, int finger = 0);
    /// Taps each named item where its origin shows on screen.
    void PickUp(std::initializer_list<std::string_view> names);
};

}  // namespace lk::test
