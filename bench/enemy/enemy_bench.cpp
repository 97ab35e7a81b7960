// The enemy's figures, in the game scene's house: its frame step chasing a player in view (the
// sight test's line cast and path query, the chase step's path query and new destination), the
// same step patrolling with the player out of view, and whole frames of the scene with and
// without the enemy.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core.h"
#include "engine/navigation.h"
#include "game/enemy/enemy_patrol.h"

namespace lk {
namespace {

constexpr float kFrame = 1.0f / 60;
// Down the hall from its north patrol point to the player's spawn by the front door: 9.4 apart.
constexpr Vec3 kHallNorth{-0.5f, 0, 4.8f};
constexpr float kFacingSouth = 180;
constexpr Vec3 kStudy{-4.2f, 3, -2.6f};

struct GameScene {
    std::unique_ptr<World> world;
    EnemyPatrol* enemy = nullptr;
};

// The game scene with `enemies` enemies in place of the scene's own, the first at the hall's north
// end facing `yaw`, the others a metre apart in rows behind him; one frame run.
GameScene Load(int enemies, float yaw) {
    Log::SetEcho(false);
    GameScene scene;
    scene.world = std::make_unique<World>();
    scene.world->GetService<Navigation>().SetCacheFolder("");
    std::string error;
    if (!scene.world->LoadSceneNow("Scenes/Bazovaya", error))
        return scene;
    if (auto* own = scene.world->FindObjectOfType<EnemyPatrol>(true))
        scene.world->Destroy(own->Object());
    auto templ = scene.world->Assets().Load<Template>("templates/enemy.yaml", error);
    for (int i = 0; templ && i < enemies; ++i) {
        const Vec3 at = kHallNorth + Vec3(float(i % 5) - 2, 0, -float(i / 5));
        SceneObject* enemy = scene.world->Instantiate(*templ, nullptr, i == 0 ? kHallNorth : at,
                                                      QuatFromEuler({0, yaw, 0}));
        if (i == 0)
            scene.enemy = enemy ? enemy->GetComponent<EnemyPatrol>() : nullptr;
    }
    scene.world->Step(kFrame);
    return scene;
}

void EnemyFrameStep(benchmark::State& state, float yaw, bool chasing) {
    GameScene scene = Load(1, yaw);
    if (!chasing && scene.world) {
        // Upstairs in the study, behind the hall's ceiling: the sight test gets as far as its
        // line cast.
        scene.world->FindWithTag("Player")->SetPosition(kStudy);
        scene.enemy->isChasing = false;
    }
    if (!scene.enemy || scene.enemy->isChasing != chasing) {
        state.SkipWithError("the enemy is not in the state this figure needs");
        return;
    }
    for (auto _ : state)
        scene.enemy->Update();
    state.counters["chasing"] = scene.enemy->isChasing;
}

void BM_EnemyFrameStep_PlayerInView(benchmark::State& state) {
    EnemyFrameStep(state, kFacingSouth, true);
}
BENCHMARK(BM_EnemyFrameStep_PlayerInView)->Unit(benchmark::kMicrosecond);

void BM_EnemyFrameStep_Patrolling(benchmark::State& state) {
    EnemyFrameStep(state, 0, false);
}
BENCHMARK(BM_EnemyFrameStep_Patrolling)->Unit(benchmark::kMicrosecond);

void SceneFrame(benchmark::State& state, bool withEnemy) {
    GameScene scene = Load(withEnemy ? 1 : 0, kFacingSouth);
    if (!scene.world || (withEnemy && !scene.enemy)) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    for (auto _ : state)
        scene.world->Step(kFrame);
}

// The player stands still, so the enemy comes down the hall at it and stands there.
void BM_GameSceneFrame_EnemyChasing(benchmark::State& state) {
    SceneFrame(state, true);
}
BENCHMARK(BM_GameSceneFrame_EnemyChasing)->Unit(benchmark::kMicrosecond);

// The enemy walks his rounds; the player waits upstairs in the study, out of his sight.
void BM_GameSceneFrame_EnemyPatrolling(benchmark::State& state) {
    GameScene scene = Load(1, 0);
    if (!scene.enemy) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    scene.world->FindWithTag("Player")->SetPosition(kStudy);
    scene.enemy->isChasing = false;
    for (auto _ : state)
        scene.world->Step(kFrame);
    state.counters["chasing"] = scene.enemy->isChasing;
}
BENCHMARK(BM_GameSceneFrame_EnemyPatrolling)->Unit(benchmark::kMicrosecond);

// As many enemies as the argument on their rounds, the player upstairs: each should cost what his
// agent, his animation and his few queries cost, whatever the others do.
void BM_GameSceneFrame_Enemies(benchmark::State& state) {
    GameScene scene = Load(int(state.range(0)), 0);
    if (!scene.enemy) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    scene.world->FindWithTag("Player")->SetPosition(kStudy);
    for (auto _ : state)
        scene.world->Step(kFrame);
}
BENCHMARK(BM_GameSceneFrame_Enemies)->ArgName("enemies")->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Loading the game scene from its files, as a new game does (the navigation mesh from its cache).
void BM_GameSceneLoad(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    std::string error;
    for (auto _ : state)
        if (!world.LoadSceneNow("Scenes/Bazovaya", error))
            state.SkipWithError(error.c_str());
}
BENCHMARK(BM_GameSceneLoad)->Unit(benchmark::kMillisecond);

void BM_GameSceneFrame_NoEnemy(benchmark::State& state) {
    SceneFrame(state, false);
}
BENCHMARK(BM_GameSceneFrame_NoEnemy)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lk
