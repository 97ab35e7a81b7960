// Physics costs: ray casts in the game house, one fixed step with 50 dynamic bodies, and a
// controller's move. Run in the release preset.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core.h"
#include "engine/physics.h"

namespace lk {
namespace {

// The game scene, loaded once: its colliders are what the game's rays meet.
World& House() {
    static const std::unique_ptr<World> world = [] {
        Log::SetEcho(false);
        auto w = std::make_unique<World>();
        std::string error;
        if (!w->LoadSceneNow("Scenes/Bazovaya", error))
            std::abort();
        w->Step(0.02f);
        return w;
    }();
    return *world;
}

// Rays from inside the house's bounds (x −8..8, y 0.2..8, z −6..6) in all directions, 10 long: a
// fixed sequence, so runs compare.
Ray RayNumber(int i) {
    auto unit = [](uint32_t n) { return float((n * 2654435761u) >> 8) / float(1u << 24); };
    const uint32_t k = uint32_t(i) * 6;
    const Vec3 origin{-8 + 16 * unit(k), 0.2f + 7.8f * unit(k + 1), -6 + 12 * unit(k + 2)};
    const float yaw = 6.2832f * unit(k + 3), pitch = 3.1416f * (unit(k + 4) - 0.5f);
    return Ray{origin, {std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)}};
}

void BM_RaycastInTheHouse(benchmark::State& state) {
    Physics& physics = House().GetService<Physics>();
    int i = 0, hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits += physics.Raycast(RayNumber(i++ & 4095), 10, hit) ? 1 : 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit share"] = float(hits) / float(state.iterations());
}
BENCHMARK(BM_RaycastInTheHouse);

void BM_RaycastAllInTheHouse(benchmark::State& state) {
    Physics& physics = House().GetService<Physics>();
    RaycastHit hits[16];
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(physics.RaycastAll(RayNumber(i++ & 4095), 10, hits));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastAllInTheHouse);

// A frame of exactly one fixed step: mirror, Bullet step, write-back and callbacks, with 50 boxes
// kept falling onto a floor in a heap (put back up every 100 steps, before they settle to sleep).
void BM_FixedStepWith50Bodies(benchmark::State& state) {
    World world;
    SceneObject& floor = world.CreateObject("Floor");
    floor.SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {20, 1, 20};
    std::vector<SceneObject*> boxes;
    auto place = [&] {
        for (int i = 0; i < 50; ++i) {
            boxes[size_t(i)]->SetPosition(
                {float(i % 5) * 0.6f - 1.2f, 1 + float(i / 5) * 0.6f, float(i % 3) * 0.2f});
            boxes[size_t(i)]->GetComponent<Rigidbody>()->SetVelocity(Vec3(0));
        }
    };
    for (int i = 0; i < 50; ++i) {
        SceneObject& box = world.CreateObject("Box");
        box.AddComponent<BoxCollider>().size = Vec3(0.5f);
        box.AddComponent<Rigidbody>();
        boxes.push_back(&box);
    }
    place();
    int step = 0;
    for (auto _ : state) {
        if (++step % 100 == 0)
            place();
        world.Step(0.02f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FixedStepWith50Bodies)->Unit(benchmark::kMicrosecond);

// The player's walking step in the hall: a move along the floor and the fall move.
void BM_ControllerMoveInTheHouse(benchmark::State& state) {
    World& house = House();
    SceneObject& body = house.CreateObject("BenchPlayer");
    body.SetPosition({-0.4f, 0.05f, -4.6f});
    CharacterController& controller = body.AddComponent<CharacterController>();
    controller.center = {0, 1, 0};
    controller.radius = 0.4f;
    int i = 0;
    for (auto _ : state) {
        const float a = float(i++ % 200) / 200 * 6.2832f;  // a circle 1.9 across, back and forth
        controller.Move({std::cos(a) * 0.03f, 0, std::sin(a) * 0.03f});
        controller.Move({0, -0.2f, 0});
    }
    state.SetItemsProcessed(state.iterations());
    house.Destroy(body);
    house.Step(0.02f);
}
BENCHMARK(BM_ControllerMoveInTheHouse)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lk
