#pragma once
#include "app/autopilot/pilot.h"
#include "engine/core.h"
#include "engine/navigation.h"

namespace lk {
class EnemyPatrol;
class PlayerHealth;
}  // namespace lk

namespace lk::autopilot {

/// What the autopilot keeps an eye on besides its errand, as a player glances over a shoulder:
/// whether its body is its own (not knocked out, fainted or coming round) and where the enemy is
/// and what he does. It only reads. Owned by the autopilot for one game; a few field reads a
/// frame, a scene search when the enemy or the body must be found again, a path query four
/// times a game second while he is in the house.
class Lookout {
public:
    Lookout(World& world, const Pilot& pilot) : world_(world), pilot_(pilot) { way_.corners.reserve(64); }

    /// The blow is under way, or the body lies knocked out, fainted or coming round.
    bool Down();
    /// The enemy while he is in the house and on his feet (not stunned); null otherwise.
    EnemyPatrol* Enemy();
    /// He runs after the player.
    bool Chased();
    /// How far he would walk to the body (straight when the mesh has no way), measured again
    /// four times a game second; a large value without him.
    float WalkingDistance();

private:
    PlayerHealth* Health();

    World& world_;
    const Pilot& pilot_;
    Ref<EnemyPatrol> enemy_;
    NavMeshPath way_;
    float walkingDistance_ = 1e9f;
    double measuredAt_ = -1e9;
    Ref<PlayerHealth> health_;
    double searchedAt_ = -1e9;
};

}  // namespace lk::autopilot
