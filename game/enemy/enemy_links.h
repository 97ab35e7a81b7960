#pragma once
// What the enemy reads from parts of the game that are not built yet, gathered in one place so
// that each owner replaces its own line when it arrives.

namespace lk {

/// Class-wide stand-in for a flag owned elsewhere: the ladders' `LadderInteraction.isClimbing`.
/// Until it exists nothing in the game writes it (the player is never climbing); tests set it by
/// hand. Read on the frame thread only; no cost beyond a load.
struct EnemyLinks {
    static inline bool isClimbing = false;
};

}  // namespace lk
