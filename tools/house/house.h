#pragma once
// The house template: its tree, and the text of content/templates/house.yaml.
#include <string>

#include "tools/house/scene_tree.h"

namespace house {

/// The whole house under one root object "House".
Node BuildHouse();
/// The template file's text for BuildHouse().
std::string HouseTemplateText();

// One storey each, under the house root.
void BuildGroundFloor(Node& house);
void BuildUpperFloor(Node& house);
void BuildCellar(Node& house);
void BuildAttic(Node& house);
void BuildYard(Node& house);

}  // namespace house
