#pragma once
// The attic ladder and its top: climbed by the player's body, not walked. Each climbable object
// carries the markers ClimbStart (where the climb begins, facing the way it goes) and ClimbEnd
// (where its clip leaves the body), which LadderInteraction reads.
#include "tools/house/geometry.h"

namespace house {

/// The ladder under the hatch (tag "Ladder": climbed up), leaning on the hatch's north edge, its
/// rails standing on through the hole as handholds above the attic floor.
void AtticLadder(Node& corridor);
/// Those handholds seen from the attic (tag "Window": climbed down through the hatch).
void AtticLadderTop(Node& attic);

}  // namespace house
