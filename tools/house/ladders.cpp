#include "tools/house/ladders.h"

#include <string>

#include "tools/house/house_plan.h"
#include "tools/house/palette.h"

namespace house {

namespace {

using namespace palette;
using namespace plan;

// The ladder stands in the hatch, 0.1 in from its north edge; its clips (animation/player_climb_*)
// go 3 up and 0.95 north, or 0.95 south and 3 down, between a foot under the hole and a spot on the
// attic floor north of it.
constexpr float kLadderZ = kAtticHatch.z1 - 0.1f;
constexpr float kFootZ = -0.4f;  // the foot of the climb, from the ladder: under the hole
constexpr float kTopZ = 0.55f;   // the top of the climb, from the ladder: on the attic floor
constexpr float kRise = kAtticY - kUpperY;
constexpr float kHandholds = 1.1f;  // how far the rails stand above the attic floor

}  // namespace

void AtticLadder(Node& corridor) {
    Node& ladder = corridor.Child("Ladder", Vec3(kAtticHatch.CentreX(), kUpperY, kLadderZ));
    ladder.tag = "Ladder";
    // Up to the hatch only: above the attic floor the rails belong to the ladder's top.
    const float height = kRise - 0.1f;
    ladder.Add("BoxCollider").Set("center", Vec3(0, height / 2, 0)).Set("size", Vec3(0.7f, height, 0.12f));
    const float rails = kRise + kHandholds;
    for (float sx : {-1.0f, 1.0f})
        Piece(ladder, sx < 0 ? "LeftRail" : "RightRail", Shape::Box, Vec3(sx * 0.3f, rails / 2, 0),
              Vec3(0.05f, rails, 0.07f), kRawPlanks);
    for (int i = 0; i < 6; ++i)
        Piece(ladder, "Rung" + std::to_string(i + 1), Shape::Box, Vec3(0, 0.35f + 0.5f * float(i), 0),
              Vec3(0.6f, 0.04f, 0.05f), kRawPlanks);
    Marker(ladder, "ClimbStart", Vec3(0, 0, kFootZ));
    Marker(ladder, "ClimbEnd", Vec3(0, kRise, kTopZ));
}

void AtticLadderTop(Node& attic) {
    Node& top = attic.Child("LadderTop", Vec3(kAtticHatch.CentreX(), kAtticY, kLadderZ));
    top.tag = "Window";
    top.Add("BoxCollider")
        .Set("center", Vec3(0, kHandholds / 2, 0))
        .Set("size", Vec3(0.7f, kHandholds, 0.15f));
    Marker(top, "ClimbStart", Vec3(0, 0, kTopZ), "", 180);
    Marker(top, "ClimbEnd", Vec3(0, -kRise, kFootZ), "", 180);
}

}  // namespace house
