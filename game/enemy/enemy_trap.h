#pragma once
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"

namespace lk {

/// One of the enemy's own traps (a bear trap or a tripwire bell), on a trigger volume laid on the
/// floor. Inactive until the enemy sets it (EnemyPatrol.SetupTrap activates its object); then the
/// player's body walking into it springs it: the player takes `damage` with the wound flash, its
/// sound plays, with `callsEnemy` the enemy runs to it as to a fired arrow trap, and the trap
/// switches itself off, free to be set again. Owned by its object; no frame work.
class EnemyTrap : public Behaviour {
    LK_BEHAVIOUR(EnemyTrap)
public:
    int damage = 0;
    bool callsEnemy = false;
    Asset<AudioClip> sprungSound;
    int timesSprung = 0;

    void Reflect(FieldVisitor& v) override;
    void OnTriggerEnter(Collider& other) override;
    /// Springs the trap on the player's body `player`.
    void Spring(SceneObject& player);
};

}  // namespace lk
