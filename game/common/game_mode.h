#pragma once
#include <string_view>

#include "engine/core/preferences.h"

namespace lk {

/// The five play modes. Stored as an integer under kGameModeKey; only the mode menu writes it,
/// every game behaviour reads it when the game scene starts.
enum class GameMode { Practice = 0, Easy = 1, Classic = 2, High = 3, Hard = 4 };

inline constexpr std::string_view kGameModeKey = "GameMode";
inline constexpr GameMode kDefaultGameMode = GameMode::Classic;

/// The stored mode, or Classic when none is stored. A value outside 0..4 is passed through as it
/// stands: each reader's own table says what its fallback row is.
GameMode GetStoredGameMode(const PreferenceStore& preferences);
void StoreGameMode(PreferenceStore& preferences, GameMode mode);

}  // namespace lk
