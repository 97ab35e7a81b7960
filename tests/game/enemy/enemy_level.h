#pragma once
// A headless world holding the enemy's test level (tests/content/enemy/level.yaml): the enemy
// from content/templates/enemy.yaml at the origin facing +Z, six patrol points and a bare body
// tagged "Player".

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/core.h"
#include "engine/navigation.h"
#include "game/enemy/enemy_patrol.h"

namespace lk::test {

inline constexpr float kFrame = 1.0f / 60;

class EnemyLevel : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A fresh world with the level (or another scene file) loaded and "GameMode" stored as given
    /// (left unset without one); nothing has run yet.
    void Load(std::optional<int> gameMode = 2, const char* scene = "tests/content/enemy/level.yaml");
    /// Load, then one frame, so the enemy has started and taken its first patrol point.
    void LoadAndStart(std::optional<int> gameMode = 2);
    void Step(int frames = 1, float dt = kFrame);
    /// Steps until `done` holds, at most `seconds` of game time; false when it never held.
    bool StepUntil(const std::function<bool()>& done, float seconds, float dt = kFrame);

    /// Moves the bare player's body, and the physics' copy of it at once.
    void PlacePlayer(Vec3 position);
    /// Gives the level the escape door's three indicators, all lit or all dark.
    void SetIndicators(bool lit);
    /// Puts the enemy at `position` facing `yaw` degrees from +Z, its path dropped.
    void HoldEnemy(Vec3 position, float yaw = 0);

    EnemyPatrol& Enemy() { return *enemy_; }
    NavMeshAgent& Agent() { return *enemy_->GetComponent<NavMeshAgent>(); }
    Animator& EnemyAnimator() { return *enemy_->GetComponent<Animator>(); }
    SceneObject& Player() { return *player_; }
    Vec3 PointPosition(const char* name);
    float Time() const { return float(world->GetTime().time); }

    std::unique_ptr<Log::Capture> log;
    std::unique_ptr<World> world;
    uint64_t seed = 1;  // each world Load makes draws from this seed

private:
    EnemyPatrol* enemy_ = nullptr;
    SceneObject* player_ = nullptr;
};

}  // namespace lk::test
