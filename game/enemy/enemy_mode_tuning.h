#pragma once
// The enemy's tuning by the stored game mode. Private to the enemy: the shared reading of the
// mode belongs to the mode menu's side of the game.

#include "engine/core/preferences.h"

namespace lk {

inline constexpr int kEnemyHardMode = 4;

/// One row of the enemy's mode table: its two speeds and the bounds of the random interval
/// between two trap settings.
struct EnemyModeTuning {
    float patrolSpeed;
    float attackSpeed;
    float trapSetupMinTime;
    float trapSetupMaxTime;
};

/// The integer stored under "GameMode", Classic (2) when there is none; any value passes as it is.
int StoredGameMode(const PreferenceStore& preferences);

/// The row for a mode: Easy (1), Classic (2), High (3), Hard (4); Practice (0) and every value out
/// of range take the fallback row, which equals Classic's.
EnemyModeTuning EnemyTuningForMode(int gameMode);

}  // namespace lk
