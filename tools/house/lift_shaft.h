#pragma once
// The lift's shaft between the cellar and the kitchen (plan::kLiftShaft): brick on three sides, and
// on the east an opening at each stop closed by a waist-high rail, so nobody walks into the shaft
// (the enemy's mesh never reaches inside) while a tap over the rail still reaches the cabin. The
// cabin, its stops and its call buttons are a machine of their own (content/templates/lift.yaml).
#include "tools/house/geometry.h"

namespace house {

void LiftShaft(Node& house);

}  // namespace house
