// The hints of the game scene: every hint object can be tapped from where a player stands before
// it, with nothing of the house in between, and the hint button's glow reaches the house's objects.
#include <gtest/gtest.h>

#include "game/items/hint_trigger.h"
#include "game/items/object_highlight.h"
#include "tests/game/items/items_world.h"

namespace lk::test {
namespace {

constexpr float kEyeHeight = 1.65f;  // the player's camera over the feet
constexpr float kCellarY = -2.75f, kGroundY = 0, kUpperY = 3;

struct HintSpot {
    const char* hint;  // the hint object's path
    Vec3 feet;         // where the player stands, facing it
    const char* panel;
};

// Each stands a little over an arm's length from its hint, outside the hint's own volume, on the
// side the player comes from (docs/house.md): east of the lever machine, west of the boiler's
// valves, east of the storeroom door, and south of the hatch's wire, where the attic ladder is
// climbed from.
const HintSpot kSpots[] = {
    {"CellarMachines/LeverMachine/RedSocket", {-5.9f, kCellarY, 0.05f}, "HUD/Hints/RedSocketHint"},
    {"CellarMachines/LeverMachine/YellowSocket", {-5.9f, kCellarY, 0.85f}, "HUD/Hints/YellowSocketHint"},
    {"CellarMachines/LeverMachine/BlueSocket", {-5.9f, kCellarY, 1.65f}, "HUD/Hints/BlueSocketHint"},
    {"CellarMachines/Valve1Socket", {-4.3f, kCellarY, 1.2f}, "HUD/Hints/ValveSocketHint"},
    {"CellarMachines/Valve2Socket", {-4.3f, kCellarY, 4.2f}, "HUD/Hints/ValveSocketHint"},
    {"DoorPuzzles/KeyHintTrigger", {-3.4f, kGroundY, -4.9f}, "HUD/Hints/LockedDoorHint"},
    {"ArrowTraps/HatchWire/ScissorsHintTrigger", {-1.1f, kUpperY, -2.1f}, "HUD/Hints/WireHint"},
};

class HintsInTheHouse : public ::testing::Test {
protected:
    static void SetUpTestSuite() { house_ = std::make_unique<ItemsWorld>("Scenes/Bazovaya"); }
    static void TearDownTestSuite() { house_.reset(); }
    static inline std::unique_ptr<ItemsWorld> house_;
};

TEST_F(HintsInTheHouse, EveryHintObjectIsTappableFromWhereThePlayerStands) {
    World& world = house_->world;
    for (const HintSpot& spot : kSpots) {
        SCOPED_TRACE(spot.hint);
        SceneObject& object = house_->Find(spot.hint);
        HintTrigger* hint = object.GetComponent<HintTrigger>();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->hintUI.Get(), &house_->Find(spot.panel));
        EXPECT_EQ(hint->playerCamera.Get(), Camera::Main(world));
        LayerMask ignored = 0;
        for (const std::string& name : hint->ignoreLayers)
            ignored |= LayerMask(1) << world.Layers().NameToLayer(name);

        // The hint's ray: from the eyes to the middle of its volume, 2 long.
        const Vec3 eye = spot.feet + Vec3(0, kEyeHeight, 0);
        const Vec3 target = object.Position();
        const float distance = glm::length(target - eye);
        EXPECT_LT(distance, HintTrigger::kTapDistance - 0.3f) << "within reach, with room to spare";
        RaycastHit hit;
        ASSERT_TRUE(world.GetService<Physics>().Raycast({eye, glm::normalize(target - eye)},
                                                        HintTrigger::kTapDistance, hit, ~ignored));
        EXPECT_EQ(&hit.collider->Object(), &object) << "the ray stops first at " << hit.object->Path();
    }
}

TEST_F(HintsInTheHouse, TheGlowReachesEveryListedObject) {
    const ObjectHighlight& glow = house_->Get<ObjectHighlight>("Hints");
    for (const Ref<SceneObject>& object : glow.interactiveObjects) {
        ASSERT_TRUE(object) << "a listed object is missing from the scene";
        std::vector<MeshRenderer*> renderers;
        object->GetComponentsInChildren(renderers, true);
        EXPECT_FALSE(renderers.empty()) << object->Path() << " has nothing to glow";
    }
    EXPECT_GE(glow.interactiveObjects.size(), 40u);
}

}  // namespace
}  // namespace lk::test
