// Navigation figures: baking the house, loading it from the cache, path and nearest-point
// queries, and the navigation phase with walking agents.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core.h"
#include "engine/navigation.h"
#include "tests/engine/navigation/levels.h"

namespace lk {
namespace {

// The settings a house scene is expected to use: NavMeshSurface's defaults, at a chosen cell size.
NavMeshBuildSettings HouseSettings(float cellSize) {
    NavMeshBuildSettings s;
    s.cellSize = cellSize;
    return s;
}

const test::TriangleSoup& House() {
    static const test::TriangleSoup house = test::HouseLevel();
    return house;
}

std::shared_ptr<NavMesh> HouseMesh() {
    static const std::shared_ptr<NavMesh> mesh =
        BakeNavMesh(House().vertices, House().indices, HouseSettings(0.1f)).mesh;
    return mesh;
}

// Points on the house's mesh, ground floor, upper floor and yard, from a fixed sequence.
std::vector<Vec3> HousePoints(int count) {
    std::vector<Vec3> points;
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    };
    NavMeshHit hit;
    while (int(points.size()) < count) {
        const Vec3 p{-6 + 28 * next(), next() < 0.5f ? 0.0f : 3.0f, -6 + 24 * next()};
        if (HouseMesh()->SamplePosition(p, 1, hit))
            points.push_back(hit.position);
    }
    return points;
}

void BM_BakeHouse(benchmark::State& state) {
    const NavMeshBuildSettings settings = HouseSettings(float(state.range(0)) / 100);
    int polygons = 0;
    for (auto _ : state) {
        NavMeshBakeResult r = BakeNavMesh(House().vertices, House().indices, settings);
        if (!r.mesh)
            state.SkipWithError(r.error.c_str());
        else
            polygons = r.mesh->PolygonCount();
    }
    // The house's triangles go in the same at every cell size; what the cell size changes is the
    // mesh that comes out.
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BakeHouse)->ArgName("cellSizeCm")->Arg(10)->Arg(15)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_LoadHouseFromCache(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("lk-navmesh-bench-" + std::to_string(::getpid()));
    const NavMeshCache cache(folder.string());
    cache.LoadOrBake(House().vertices, House().indices, HouseSettings(0.1f));
    for (auto _ : state) {
        NavMeshBakeResult r = cache.LoadOrBake(House().vertices, House().indices, HouseSettings(0.1f));
        if (!r.fromCache)
            state.SkipWithError("not loaded from the cache");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadHouseFromCache)->Unit(benchmark::kMillisecond);

void BM_PathQueries(benchmark::State& state) {
    const std::vector<Vec3> points = HousePoints(512);
    NavMeshPath path;
    size_t i = 0, corners = 0, incomplete = 0;
    for (auto _ : state) {
        HouseMesh()->CalculatePath(points[i % points.size()], points[(i + 1) % points.size()], path);
        corners += path.corners.size();
        incomplete += path.status != NavMeshPathStatus::PathComplete;
        ++i;
    }
    state.SetItemsProcessed(int64_t(i));
    state.counters["cornersPerPath"] = double(corners) / double(i);
    // Every point is on the connected house and yard, so this shows a broken level.
    state.counters["incomplete"] = double(incomplete);
}
BENCHMARK(BM_PathQueries)->Unit(benchmark::kMicrosecond);

void BM_SamplePosition(benchmark::State& state) {
    const std::vector<Vec3> points = HousePoints(512);
    NavMeshHit hit;
    size_t i = 0;
    for (auto _ : state) {
        // Half a unit off the mesh, as a target beside a wall would be.
        benchmark::DoNotOptimize(
            HouseMesh()->SamplePosition(points[i % points.size()] + Vec3(0.5f, 0.5f, 0), 2, hit));
        ++i;
    }
    state.SetItemsProcessed(int64_t(i));
}
BENCHMARK(BM_SamplePosition)->Unit(benchmark::kMicrosecond);

// A frame of the navigation phase with walking agents that pick a new point when they arrive.
void BM_FrameWithWalkingAgents(benchmark::State& state) {
    World world;
    Navigation& nav = world.GetService<Navigation>();
    nav.SetMesh(HouseMesh());
    const std::vector<Vec3> points = HousePoints(256);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& o = world.CreateObject("Agent");
        o.SetPosition(points[size_t(i)]);
        agents.push_back(&o.AddComponent<NavMeshAgent>());
    }
    size_t next = 0;
    for (auto _ : state) {
        for (NavMeshAgent* a : agents)
            if (!a->HasPath())
                a->SetDestination(points[next++ % points.size()]);
        world.Step(1 / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithWalkingAgents)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lk
