#pragma once
#include "app/autopilot/lookout.h"
#include "app/autopilot/pilot.h"

namespace lk::autopilot::hiding {

/// Chased: into whichever safe zone (the storeroom through the crawlway, the attic up the
/// ladder) the body reaches with the longest lead on him, then waits there until he has given
/// up the chase and gone. False when it runs out of time.
PilotTask GetAway(Pilot& pilot, Lookout& lookout);

/// Whether he is near enough, on the body's floor, that a player would back off before he turns
/// the corner: in the house, unseen yet.
bool TooNear(Pilot& pilot, Lookout& lookout);
/// Backs off to the place of the house (a room's patrol point or a safe zone) it reaches with
/// the widest gap on him, by a way that keeps clear of him, and waits there until he has gone.
PilotTask KeepClear(Pilot& pilot, Lookout& lookout);

}  // namespace lk::autopilot::hiding
