// What the enemy lets the player's voice do: a knockout, a stun or the pause must run their
// course, so a shout meanwhile is not heard.
#include "game/enemy/enemy_patrol.h"
#include "game/flow/pause_manager.h"
#include "game/player/player_health.h"

namespace lk {

bool EnemyPatrol::CanHearVoice() const {
    if (isKnockedOut || isPerformingKnockout || PauseManager::IsPaused())
        return false;
    const PlayerHealth* health = player ? player->GetComponent<PlayerHealth>() : nullptr;
    return !health || health->CanBeKnockedOut();
}

}  // namespace lk
