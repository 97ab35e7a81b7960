/*
 * Springs a trap when a collider tagged as the player enters its volume: the sound, the wound and
 * the call to the enemy come first, then the object is switched off. Other bodies pass through
 * without effect.
 */
#include "game/enemy/enemy_trap.h"

#include "game/common/tags.h"
#include "game/enemy/enemy_patrol.h"
#include "game/player/player_health.h"

namespace lk {

void EnemyTrap::Reflect(FieldVisitor& v) {
    v.Editor("damage", damage);
    v.Editor("callsEnemy", callsEnemy);
    v.Editor("sprungSound", sprungSound);
    v.State("timesSprung", timesSprung);
}

void EnemyTrap::OnTriggerEnter(Collider& other) {
    if (other.Object().CompareTag(tags::kPlayer))
        Spring(other.Object());
}

void EnemyTrap::Spring(SceneObject& player) {
    ++timesSprung;
    Log::Info(Format("EnemyTrap: '{0}' sprung", Object().Name()));
    // The object goes quiet with the trap, so the sound is played where the trap lay.
    if (sprungSound)
        AudioSource::PlayClipAtPoint(GetWorld(), sprungSound.data, Object().Position());
    if (PlayerHealth* health = player.GetComponent<PlayerHealth>(); health && damage > 0) {
        health->TakeDamage(damage);
        health->ShowWound();
    }
    if (callsEnemy)
        if (EnemyPatrol* enemy = GetWorld().FindObjectOfType<EnemyPatrol>())
            enemy->OnTrapTriggered(Object().Position());
    // Last, because an inactive object is what DrawFreeTrap counts as free to be set again.
    Object().SetActive(false);
}

LK_REGISTER_BEHAVIOUR(EnemyTrap)

}  // namespace lk
