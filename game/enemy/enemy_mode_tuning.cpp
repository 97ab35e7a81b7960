/*
 * Holds the enemy's numbers per game mode: from Easy to Hard his attack speed climbs from 2 to 4.5
 * while the trap interval shrinks from 45..90 to 5..15.
 */
#include "game/enemy/enemy_mode_tuning.h"

namespace lk {

// Designated initialisers must keep the order in which the struct declares its fields.
EnemyModeTuning EnemyTuningForMode(GameMode mode) {
    switch (mode) {
        case GameMode::Easy:
            return {.patrolSpeed = 1.0f, .attackSpeed = 2.0f, .trapSetupMinTime = 45, .trapSetupMaxTime = 90};
        case GameMode::High:
            return {.patrolSpeed = 1.7f, .attackSpeed = 3.9f, .trapSetupMinTime = 15, .trapSetupMaxTime = 30};
        case GameMode::Hard:
            return {.patrolSpeed = 2.0f, .attackSpeed = 4.5f, .trapSetupMinTime = 5, .trapSetupMaxTime = 15};
        default:  // Classic, Practice and anything out of range
            return {.patrolSpeed = 1.0f, .attackSpeed = 2.7f, .trapSetupMinTime = 30, .trapSetupMaxTime = 60};
    }
}

}  // namespace lk
