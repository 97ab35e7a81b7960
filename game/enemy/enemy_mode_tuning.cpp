#include "game/enemy/enemy_mode_tuning.h"

namespace lk {

int StoredGameMode(const PreferenceStore& preferences) {
    return preferences.GetInt("GameMode", 2);
}

EnemyModeTuning EnemyTuningForMode(int gameMode) {
    switch (gameMode) {
        case 1:
            return {1.0f, 2.0f, 45, 90};
        case 3:
            return {1.7f, 3.9f, 15, 30};
        case kEnemyHardMode:
            return {2.0f, 4.5f, 5, 15};
        default:  // Classic, Practice and anything out of range
            return {1.0f, 2.7f, 30, 60};
    }
}

}  // namespace lk
