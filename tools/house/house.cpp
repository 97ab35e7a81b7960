#include "tools/house/house.h"

#include <sstream>

namespace house {

Node BuildHouse() {
    Node house;
    house.name = "House";
    BuildCellar(house);
    BuildGroundFloor(house);
    BuildUpperFloor(house);
    BuildAttic(house);
    BuildYard(house);
    return house;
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
