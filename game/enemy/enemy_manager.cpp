#include "game/enemy/enemy_manager.h"

#include "game/common/game_mode.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(EnemyManager)

void EnemyManager::Reflect(FieldVisitor& v) {
    v.Editor("enemy", enemy);
}

// At creation rather than at the first frame's start, so the enemy never takes a step or a
// look in Practice: switched off here, he is never started.
void EnemyManager::Awake() {
    if (!enemy) {
        Log::Warning("EnemyManager: no enemy is assigned.");
        return;
    }
    enemy->SetActive(GetStoredGameMode(GetWorld().Preferences()) != GameMode::Practice);
}

}  // namespace lk
