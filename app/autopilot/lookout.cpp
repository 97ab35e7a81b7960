/*
 * Answers questions about the enemy and the body from two kept references, searching the scene
 * only while one is empty. Chased and WalkingDistance go through Enemy, which hides him while he
 * is inactive or stunned.
 */
#include "app/autopilot/lookout.h"

#include "game/enemy/enemy_patrol.h"
#include "game/player/player_health.h"

namespace lk::autopilot {

namespace {
// A game without the enemy (Practice) is searched again this seldom, in game seconds.
constexpr double kSearchAgainSeconds = 1;
constexpr double kMeasureAgainSeconds = 0.25;
}  // namespace

EnemyPatrol* Lookout::Enemy() {
    const double now = world_.GetTime().time;
    // With searchedAt_ starting at -1e9 the first call searches at once; later the timer counts
    // only while the reference is empty.
    if (!enemy_ && now - searchedAt_ > kSearchAgainSeconds) {
        searchedAt_ = now;
        enemy_ = world_.FindObjectOfType<EnemyPatrol>();
    }
    EnemyPatrol* enemy = enemy_.Get();
    return enemy && enemy->Object().ActiveInHierarchy() && !enemy->isKnockedOut ? enemy : nullptr;
}

PlayerHealth* Lookout::Health() {
    if (!health_)
        if (SceneObject* body = world_.FindWithTag("Player"))
            health_ = body->GetComponent<PlayerHealth>();
    return health_.Get();
}

bool Lookout::Down() {
    const PlayerHealth* health = Health();
    if (health && (health->isKnockedOut || health->isUnconscious || health->isRecovering))
        return true;
    // Read without Enemy(), so no search starts here and a blow shows only once he has been found.
    const EnemyPatrol* enemy = enemy_.Get();
    return enemy && enemy->isPerformingKnockout;
}

bool Lookout::Chased() {
    const EnemyPatrol* enemy = Enemy();
    return enemy && enemy->isChasing;
}

}  // namespace lk::autopilot

namespace lk::autopilot {

float Lookout::WalkingDistance() {
    const double now = world_.GetTime().time;
    if (now - measuredAt_ < kMeasureAgainSeconds)
        return walkingDistance_;
    measuredAt_ = now;
    const EnemyPatrol* enemy = Enemy();
    if (!enemy)
        return walkingDistance_ = 1e9f;
    const Vec3 him = enemy->Object().Position();
    // A partial way stops short of the body, so its length would not be the distance to it.
    if (!pilot_.PlanWay(him, pilot_.Feet(), way_) || way_.status != NavMeshPathStatus::PathComplete)
        return walkingDistance_ = glm::distance(him, pilot_.Feet());
    float length = 0;
    // Sums the legs: corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7.
    for (size_t i = 1; i < way_.corners.size(); ++i)
        length += glm::length(way_.corners[i] - way_.corners[i - 1]);
    return walkingDistance_ = length;
}

}  // namespace lk::autopilot
