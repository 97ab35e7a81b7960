#pragma once
// The enemy's tuning by the stored game mode.

#include "game/common/game_mode.h"

namespace lk {

/// One row of the enemy's mode table: its two speeds and the bounds of the random interval
/// between two trap settings.
struct EnemyModeTuning {
    float patrolSpeed;
    float attackSpeed;
    float trapSetupMinTime;
    float trapSetupMaxTime;
};

/// The row for a mode: Easy, Classic, High and Hard have their own; Practice and every value out
/// of range take the fallback row, which equals Classic's.
EnemyModeTuning EnemyTuningForMode(GameMode mode);

}  // namespace lk
