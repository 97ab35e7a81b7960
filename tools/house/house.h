#pragma once
// The house template: its tree, and the text of content/templates/house.yaml.
#include <string>

#include <vector>

#include "tools/house/geometry.h"

namespace house {

/// The whole house under one root object "House".
Node BuildHouse();
/// The template file's text for BuildHouse().
std::string HouseTemplateText();

/// One plaster ceiling under the whole storey (fewer pieces to draw than one per room), its
/// underside at `underside`, open over `holes`.
void StoreyCeiling(Node& storey, float underside, const std::vector<Rect>& holes);

// One storey each, under the house root.
void BuildGroundFloor(Node& house);
void BuildUpperFloor(Node& house);
void BuildCellar(Node& house);
void BuildAttic(Node& house);
void BuildYard(Node& house);
/// The hinged doors in the inner doorways, under "Doors".
void BuildDoors(Node& house);

}  // namespace house
