/*
 * Converts the play mode to and from the integer held in the preference store.
 */
#include "game/common/game_mode.h"

namespace lk {

GameMode GetStoredGameMode(const PreferenceStore& preferences) {
    return GameMode(preferences.GetInt(kGameModeKey, int(kDefaultGameMode)));
}

void StoreGameMode(PreferenceStore& preferences, GameMode mode) {
    preferences.SetInt(kGameModeKey, int(mode));
}

}  // namespace lk
