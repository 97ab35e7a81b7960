// What the enemy perceives: the sight test, the close visibility ray, ladders under a point,
// and the sound it makes on spotting the player.
#include <cmath>

#include "game/common/tags.h"
#include "game/enemy/enemy_patrol.h"
#include "game/enemy/locker_interaction.h"
#include "game/enemy/player_safe_zone.h"

namespace lk {

namespace {

constexpr float kLadderRayLength = 1;
constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask(1) << 2);  // all but "IgnoreRaycast"
constexpr float kDetectionVolume = 0.6f;

// The angle between two directions in degrees; 0 when either is (nearly) zero.
float AngleBetween(Vec3 a, Vec3 b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < 1e-15f)
        return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

}  // namespace

bool EnemyPatrol::CanSeePlayer() {
    if (!player || PlayerSafeZone::isInSafeZone || (LockerInteraction::isPlayerInLocker && !isChasing))
        return false;
    const Vec3 from = Object().Position(), to = player->Position();
    if (glm::distance(from, to) > viewDistance)
        return false;
    Vec3 flat = to - from;
    flat.y = 0;
    if (AngleBetween(Object().Forward(), flat) > viewAngle / 2)
        return false;
    const float elevation = glm::degrees(std::atan2(to.y - from.y, glm::length(flat)));
    if (std::abs(elevation) > viewVerticalAngle / 2)
        return false;
    // Trigger volumes (zones, doorway sensors) never hide the player.
    RaycastHit hit;
    if (GetWorld().GetService<Physics>().Linecast(from + kUp * eyeHeight, to + kUp * playerEyeHeight, hit,
                                                  LayerMask(obstacleMask), QueryTriggerInteraction::Ignore))
        return false;
    return agent->CalculatePath(to, path_) && path_.status == NavMeshPathStatus::PathComplete;
}

// The ray runs between the two bodies' middles: both origins are at the feet, and a ray between
// them would graze the floor and meet it first.
bool EnemyPatrol::IsPlayerVisible() {
    if (!player)
        return false;
    const Vec3 from = Object().Position() + kUp * (eyeHeight / 2);
    const Vec3 to = player->Position() + kUp * (playerEyeHeight / 2);
    if (from == to)
        return true;
    RaycastHit hit;
    const bool any = GetWorld().GetService<Physics>().Raycast(
        {from, to - from}, kUnlimited, hit, ~LayerMask(ignoreLayers), QueryTriggerInteraction::Ignore);
    return any && hit.object->CompareTag(tags::kPlayer);
}

bool EnemyPatrol::IsOnLadder(const SceneObject* obj) {
    if (!obj)
        return false;
    RaycastHit hit;
    return GetWorld().GetService<Physics>().Raycast({obj->Position(), -kUp}, kLadderRayLength, hit,
                                                    kDefaultRaycastLayers) &&
           hit.object->CompareTag(tags::kLadder);
}

void EnemyPatrol::PlayDetectionSound() {
    LogThrottled("PlayDetectionSound() called");
    if (Now() - lastDetectionSoundTime < detectionSoundCooldown || !detectionSound || !audioSource || !player)
        return;
    const float distance = glm::distance(Object().Position(), player->Position());
    const float volume = std::clamp(kDetectionVolume - distance / viewDistance, 0.0f, kDetectionVolume);
    audioSource->PlayOneShot(detectionSound, volume);
    lastDetectionSoundTime = Now();
}

}  // namespace lk
