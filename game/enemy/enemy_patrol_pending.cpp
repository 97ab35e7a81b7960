// The trap work the frame step already calls. Not built yet: each writes the line it opens with
// and changes nothing, so a log shows where the enemy would have acted.
#include "game/enemy/enemy_patrol.h"

namespace lk {

Sequence EnemyPatrol::SetupTrap() {
    LogThrottled("SetupTrap() called");
    co_return;
}

void EnemyPatrol::HandleTrapSetupState(float distanceToPlayer) {
    (void)distanceToPlayer;
    LogThrottled("HandleTrapSetupState() called");
}

void EnemyPatrol::HandleTrapReaction() {
    LogThrottled("HandleTrapReaction() called");
}

}  // namespace lk
