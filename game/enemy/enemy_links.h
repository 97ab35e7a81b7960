#pragma once
// What the enemy reads from parts of the game that are not built yet, gathered in one place so
// that each owner replaces its own line when it arrives.

namespace lk {

/// Class-wide stand-ins for flags owned elsewhere: the hiding places'
/// `LockerInteraction.isPlayerInLocker`, the safe zones' `PlayerSafeZone.isInSafeZone` and the
/// ladders' `LadderInteraction.isClimbing`. Until those exist nothing in the game writes these (the
/// player is never hidden, safe or climbing); tests set them by hand. Read on the frame thread
/// only; no cost beyond a load.
struct EnemyLinks {
    static inline bool isPlayerInLocker = false;
    static inline bool isInSafeZone = false;
    static inline bool isClimbing = false;
};

}  // namespace lk
