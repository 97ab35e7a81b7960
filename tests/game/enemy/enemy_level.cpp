/*
 * Gives each enemy test a fresh world that advances only when the test steps it. Load builds the
 * world and finds the enemy and the player in it; the stepping and placing helpers work on that
 * pair, so a Load must come first. The safe-zone, locker and ladder flags are static and outlive a
 * world, so they are cleared around each test.
 */
#include "tests/game/enemy/enemy_level.h"

#include "engine/audio.h"
#include "engine/physics.h"
#include "game/enemy/locker_interaction.h"
#include "game/enemy/player_safe_zone.h"
#include "game/player/ladder_interaction.h"
#include "game/puzzles/indicator.h"

namespace lk::test {

namespace {

// The enemy's sounds take most of a load to synthesise, so every world of the run shares one take.
void ShareEnemySounds(AssetStore& store) {
    // Made on the first call and kept for the whole run; later worlds receive the same clip
    // pointers.
    static AssetStore made(LK_SOURCE_DIR "/content");
    std::vector<std::string> paths = {"sounds/enemy_detection.yaml", "sounds/enemy_trap_setup.yaml",
                                      "sounds/enemy_hit.yaml", "sounds/enemy_fall.yaml",
                                      "sounds/enemy_attack.yaml"};
    for (const char* steps : {"sounds/enemy_footstep.yaml", "sounds/enemy_footstep_stone.yaml",
                              "sounds/enemy_footstep_grass.yaml"})
        for (int take = 0; take < 4; ++take)
            paths.push_back(std::string(steps) + "#" + std::to_string(take));
    for (const std::string& path : paths) {
        std::string error;
        auto clip = made.Load<AudioClip>(path, error);
        ASSERT_NE(clip, nullptr) << error;
        store.Put(path, clip);
    }
}

// Load leaves these flags alone, so a test can set one before loading and have it hold from the
// first frame.
void ResetLinks() {
    LockerInteraction::isPlayerInLocker = PlayerSafeZone::isInSafeZone = LadderInteraction::isClimbing =
        false;
}
}  // namespace

void EnemyLevel::SetUp() {
    ResetLinks();
    Log::SetEcho(false);
}

void EnemyLevel::TearDown() {
    // The world goes before the log, so lines written during its teardown are still captured and
    // not echoed.
    world.reset();
    log.reset();
    Log::SetEcho(true);
    ResetLinks();
}

void EnemyLevel::Load(std::optional<int> gameMode, const char* scene) {
    world.reset();
    log.reset();  // captures nest: the old one goes before the new one comes
    log = std::make_unique<Log::Capture>();
    WorldOptions options;
    options.seed = seed;
    world = std::make_unique<World>(options);
    ShareEnemySounds(world->Assets());
    // Stored before the scene loads, because the mode can already decide whether the enemy is
    // active before the first frame.
    if (gameMode)
        world->Preferences().SetInt("GameMode", *gameMode);
    world->GetService<Navigation>().SetCacheFolder("");  // the level bakes in milliseconds
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow(scene, error)) << error;
    // Both pointers belong to the current world; the next Load replaces them.
    enemy_ = world->FindObjectOfType<EnemyPatrol>();
    player_ = world->FindWithTag("Player");
    ASSERT_NE(enemy_, nullptr);
    ASSERT_NE(player_, nullptr);
}

void EnemyLevel::SetIndicators(bool lit) {
    // The three lamps are created once per world; later calls only switch them.
    if (!IndicatorA::Instance) {
        SceneObject& lamps = world->CreateObject("EscapeIndicators");
        lamps.AddComponent<IndicatorA>();
        lamps.AddComponent<IndicatorB>();
        lamps.AddComponent<IndicatorC>();
    }
    IndicatorA::Instance->isActive = IndicatorB::Instance->isActive = IndicatorC::Instance->isActive = lit;
}

void EnemyLevel::LoadAndStart(std::optional<int> gameMode) {
    Load(gameMode);
    Step();
}

void EnemyLevel::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        world->Step(dt);
}

bool EnemyLevel::StepUntil(const std::function<bool()>& done, float seconds, float dt) {
    // The condition is checked before each step and once more after the last, so a change made by
    // the final step counts. With 0 seconds one step still runs.
    for (float t = 0; t <= seconds; t += dt) {
        if (done())
            return true;
        world->Step(dt);
    }
    return done();
}

void EnemyLevel::PlacePlayer(Vec3 position) {
    player_->SetPosition(position);
    world->GetService<Physics>().SyncTransforms();
}

void EnemyLevel::HoldEnemy(Vec3 position, float yaw) {
    // A refused warp fails the test and leaves the rotation as it was.
    ASSERT_TRUE(Agent().Warp(position));
    enemy_->Object().SetRotation(QuatFromEuler({0, yaw, 0}));
    world->GetService<Physics>().SyncTransforms();
}

Vec3 EnemyLevel::PointPosition(const char* name) {
    return world->FindByPath(name)->Position();
}

}  // namespace lk::test
