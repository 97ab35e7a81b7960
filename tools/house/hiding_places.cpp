#include "tools/house/hiding_places.h"

#include <cmath>

#include "tools/house/furniture.h"
#include "tools/house/house_plan.h"
#include "tools/house/palette.h"

namespace house {

namespace {

using namespace palette;

constexpr float kPanel = 0.03f;         // board thickness of a hiding wardrobe
constexpr float kDoorCrack = 0.045f;    // between the doors: enough to watch the room through
constexpr float kDoorGap = 0.05f;       // under the doors
constexpr float kBarrelRadius = 0.35f;  // Barrel's at scale 1
// Whoever hides is shrunk to half size: eyes at 0.845 above the floor (0.02 lift, 1.65 halved), just over a
// rim at 0.8, so the room can be watched over it.
constexpr float kHidingBarrelHeight = 0.8f;
constexpr float kStepOut = 0.55f;  // from the front face to the outside point: the body's radius and a margin
constexpr float kFeetLift = 0.02f;  // points stand this far above the floor they are on

// Where the scene's own pieces are: the player, the hiding interface and the HUDs (content/templates).
Component& AddLockerInteraction(Node& n, float yaw, bool barrel) {
    return n.Add("LockerInteraction")
        .Set("player", "Player")
        .Set("fadeGroup", "HidingHUD/Fade")
        .Set("exitButton", "HidingHUD/ExitButton")
        .Set("enterSound", barrel ? "sounds/hide_barrel.yaml" : "sounds/hide_wardrobe.yaml")
        .Set("exitSound", barrel ? "sounds/hide_barrel.yaml" : "sounds/hide_wardrobe.yaml")
        .Set("exitButtonClickSound", "sounds/button_click.yaml")
        .Set("uiElementsToHide", "[HUD/Joystick, HUD/RunPanel, InventoryHUD/InventoryPanel]")
        .Set("playerControlScript", "Player")
        .Set("entryRotationAngle", yaw)
        .Set("isBarrel", barrel)
        .Set("itemInHand", "Player")
        .Set("exceptionUIObjects",
             "[HUD/Joystick, InventoryHUD/InventoryPanel, InventoryHUD/DropButton, InventoryHUD/ThrowButton, "
             "HidingHUD/ExitButton]")
        .Set("forbiddenLayers", "[Obstacle]")
        .Set("interactionLayers", "[Obstacle]")
        .Set("joystick", "HUD/Joystick");
}

void Board(Node& root, const std::string& name, Vec3 centre, Vec3 size, const Surface& s) {
    Piece(root, name, Shape::Box, centre, size, s);
}

void Points(Node& root, Vec3 inside, Vec3 outside) {
    Marker(root, "InsidePoint", inside);
    Marker(root, "OutsidePoint", outside);
}

void WireNode(Node& n, const std::string& path) {
    for (Component& c : n.components)
        if (c.type == "LockerInteraction")
            c.Set("insidePoint", path + "/InsidePoint").Set("outsidePoint", path + "/OutsidePoint");
    for (Node& child : n.children)
        WireNode(child, path + "/" + child.name);
}

}  // namespace

Node& HidingWardrobe(Node& parent, const std::string& name, Vec3 at, float yaw, Vec3 size,
                     const Surface& wood) {
    Node& n = parent.Child(name, at);
    n.rotation = Vec3(0, yaw, 0);
    AddObstacle(n, Vec3(0, size.y / 2, 0), size);
    // Boards rather than one solid body, whose inside faces would never be drawn: from within, a
    // solid box vanishes. No floor board: the room's floor shows through.
    const float w = size.x, h = size.y, d = size.z;
    Board(n, "Back", Vec3(0, h / 2, -d / 2 + kPanel / 2), Vec3(w, h, kPanel), wood);
    for (float sx : {-1.0f, 1.0f})
        Board(n, sx < 0 ? "LeftSide" : "RightSide", Vec3(sx * (w / 2 - kPanel / 2), h / 2, 0),
              Vec3(kPanel, h, d), wood);
    Board(n, "Top", Vec3(0, h - kPanel / 2, 0), Vec3(w, kPanel, d), wood);
    const float doorWidth = (w - kDoorCrack) / 2, doorHeight = h - kDoorGap - kPanel;
    for (float sx : {-1.0f, 1.0f})
        Board(n, sx < 0 ? "LeftDoor" : "RightDoor",
              Vec3(sx * (kDoorCrack / 2 + doorWidth / 2), kDoorGap + doorHeight / 2, d / 2 - kPanel / 2),
              Vec3(doorWidth, doorHeight, kPanel), kWalnut);
    // Both handles in one bar across the crack, below the eyes of whoever watches through it.
    Board(n, "Handles", Vec3(0, h * 0.5f, d / 2 + 0.01f), Vec3(0.15f, 0.16f, 0.02f), kSteel);
    Points(n, Vec3(0, kFeetLift, 0), Vec3(0, kFeetLift, d / 2 + kStepOut));
    AddLockerInteraction(n, yaw, false);
    return n;
}

Node& HidingBarrel(Node& parent, const std::string& name, Vec3 at, float yaw) {
    // The barrel itself stays square to the walls, so its collider's foot print does not grow;
    // only the way out is turned.
    Node& n = OpenBarrel(parent, name, at, kHidingBarrelHeight);
    const float out = kBarrelRadius + kStepOut, a = glm::radians(yaw);
    Points(n, Vec3(0, kFeetLift, 0), Vec3(out * std::sin(a), kFeetLift, out * std::cos(a)));
    AddLockerInteraction(n, yaw, true);
    return n;
}

void BuildSafeZones(Node& house) {
    Node& zones = house.Child("SafeZones");
    // Beyond the crawlway, where no grown man fits, and up the attic ladder, where he never climbs.
    const Rect s = plan::kStoreroom, a = plan::kAttic;
    const float wall = plan::kInnerWall / 2;
    Zone(zones, "SafeZone_Storeroom", "SafeZone", Vec3(s.x0 + wall, plan::kGroundY, s.z0 + wall),
         Vec3(s.x1 - wall, plan::kGroundY + plan::kStorey, s.z1 - wall));
    Zone(zones, "SafeZone_Attic", "SafeZone", Vec3(a.x0 + 0.15f, plan::kAtticY, a.z0),
         Vec3(a.x1 - 0.15f, plan::kAtticY + 2.5f, a.z1));
}

void WireHidingPlacePoints(Node& house) {
    WireNode(house, house.name);
}

}  // namespace house
