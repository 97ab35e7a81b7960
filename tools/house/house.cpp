#include "tools/house/house.h"

#include <sstream>

#include "tools/house/hiding_places.h"
#include "tools/house/lift_shaft.h"
#include "tools/house/palette.h"

namespace house {

Node BuildHouse() {
    Node house;
    house.name = "House";
    BuildCellar(house);
    BuildGroundFloor(house);
    BuildUpperFloor(house);
    BuildAttic(house);
    BuildYard(house);
    BuildDoors(house);
    BuildSafeZones(house);
    LiftShaft(house);
    WireHidingPlacePoints(house);
    return house;
}

void StoreyCeiling(Node& storey, float underside, const std::vector<Rect>& holes) {
    Slab(storey, "Ceiling", {-8, -6, 8, 6}, underside, 0.02f, palette::kPlaster, "", Solidity::Visual, holes);
}

std::string HouseTemplateText() {
    std::ostringstream out;
    WriteTemplate(
        BuildHouse(),
        "# The house of the game scene: written by tools/house (lk_house_generator), do not edit by hand.\n"
        "# Floor plan: docs/house.md.\n",
        out);
    return out.str();
}

}  // namespace house
