// The hinged doors in the house's inner doorways: each swings into the room beyond the hall or the
// corridor by itself when the player or the enemy comes near (DoorController). The storeroom's
// door is locked: its controller is off and a barrier bars the doorway until the key opens it.
// Panels sit on the "Door" layer: outside the navigation bake, so open or shut they never cut the
// enemy's paths, and outside the player's collisions, so a swinging panel never shoves the body;
// the enemy's sight still stops at them.
#include "tools/house/house.h"
#include "tools/house/house_plan.h"
#include "tools/house/palette.h"

namespace house {

namespace {

using namespace plan;

constexpr float kPanelWidth = 1.34f;  // the doorway is 1.4: a finger's gap at either jamb
constexpr float kPanelHeight = 2.26f;
constexpr float kPanelThickness = 0.05f;

enum class SwingsTo { West, East };

struct Doorway {
    const char* name;
    float x, y, z;  // the middle of the doorway, on the floor
    SwingsTo swing;
};

// Every inner doorway of the hall and the corridor: the doors swing away from them.
constexpr Doorway kDoorways[] = {
    {"HallToLanding", -2, kGroundY, kHallToLanding, SwingsTo::West},
    {"HallToKitchen", -2, kGroundY, kHallToKitchen, SwingsTo::West},
    {"HallToLivingSouth", 2, kGroundY, kHallToLivingSouth, SwingsTo::East},
    {"HallToLivingNorth", 2, kGroundY, kHallToLivingNorth, SwingsTo::East},
    {"CorridorToStudy", -2, kUpperY, kCorridorToStudy, SwingsTo::West},
    {"CorridorToBathroom", -2, kUpperY, kCorridorToBathroom, SwingsTo::West},
    {"CorridorToNursery", 2, kUpperY, kCorridorToNursery, SwingsTo::East},
    {"CorridorToBedroom", 2, kUpperY, kCorridorToBedroom, SwingsTo::East},
};
// The storeroom's door, opened from the landing with the key.
constexpr Doorway kStoreroomDoorway{"StoreroomDoor", -5, kGroundY, kLandingToStoreroom, SwingsTo::West};

// A door object: local x runs along the wall, the panel turns on its hinge towards local -z,
// which the yaw points into the room it swings into.
Node& HingedDoor(Node& doors, const Doorway& d, const Surface& wood, bool locked = false) {
    Node& door = doors.Child(d.name, Vec3(d.x, d.y, d.z));
    door.tag = "Door";
    door.rotation = Vec3(0, d.swing == SwingsTo::West ? 90.0f : -90.0f, 0);
    door.Add("Animator").Set("controller", "animation/door.yaml");
    const std::string self = std::string("Doors/") + d.name;
    Component& controller = door.Add("DoorController");
    if (locked)
        controller.Set("enabled", false);  // the key switches it on
    controller.Set("player", "Player")
        .Set("enemy", "Enemy")
        .Set("openPoint", self + "/OpenPoint")
        .Set("openPointAudioSource", self + "/OpenPoint")
        .Set("openSound", "sounds/door_creak.yaml")
        .Set("closeSound", "sounds/door_shut.yaml");
    Node& hinge = door.Child("Hinge", Vec3(-kPanelWidth / 2, 0, -0.07f));
    Node& panel = hinge.Child("Panel", Vec3(kPanelWidth / 2, kPanelHeight / 2 + 0.01f, 0));
    panel.layer = "Door";
    panel.scale = Vec3(kPanelWidth, kPanelHeight, kPanelThickness);
    AddRenderer(panel, "box", wood);
    panel.Add("BoxCollider");
    // The distances are measured on the floor in the doorway, where the bodies' pivots (their
    // feet) pass; the creak comes from there too, its fall with distance the door's own.
    door.Child("OpenPoint", Vec3(0, kSpawnLift, 0))
        .Add("AudioSource")
        .Set("spatialBlend", 1.0f)
        .Set("minDistance", 11.0f)
        .Set("maxDistance", 12.0f);
    return door;
}

}  // namespace

void BuildDoors(Node& house) {
    Node& doors = house.Child("Doors");
    for (const Doorway& d : kDoorways)
        HingedDoor(doors, d, palette::kOak);
    Node& storeroom = HingedDoor(doors, kStoreroomDoorway, palette::kWalnut, true);
    // Solid and on the obstacle layer, so neither the player nor the enemy's mesh passes it.
    Node& barrier = storeroom.Child("Barrier", Vec3(0, kDoorHeight / 2, 0));
    AddObstacle(barrier, Vec3(0), Vec3(kDoorWidth, kDoorHeight, kInnerWall));
}

}  // namespace house
