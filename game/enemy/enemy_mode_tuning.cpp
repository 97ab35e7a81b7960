#include "game/enemy/enemy_mode_tuning.h"

namespace lk {

EnemyModeTuning EnemyTuningForMode(GameMode mode) {
    switch (mode) {
        case GameMode::Easy:
            return {1.0f, 2.0f, 45, 90};
        case GameMode::High:
            return {1.7f, 3.9f, 15, 30};
        case GameMode::Hard:
            return {2.0f, 4.5f, 5, 15};
        default:  // Classic, Practice and anything out of range
            return {1.0f, 2.7f, 30, 60};
    }
}

}  // namespace lk
