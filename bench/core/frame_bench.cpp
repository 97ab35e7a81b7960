// Per-frame cost of the core loop: many trivial behaviours, many waiting sequences.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "engine/core.h"
#include "tests/support/temp_folder.h"

namespace lk {
namespace {

struct Spinner : Behaviour {
    LK_BEHAVIOUR(Spinner)
public:
    float angle = 0;
    void Update() override { angle += GetWorld().GetTime().deltaTime; }
};

void BM_FrameWithTrivialBehaviours(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i)
        world.CreateObject("O").AddComponent<Spinner>();
    world.Step(1 / 60.0f);  // starts
    for (auto _ : state)
        world.Step(1 / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithTrivialBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithWaitingSequences(benchmark::State& state) {
    World world;
    Spinner& owner = world.CreateObject("Owner").AddComponent<Spinner>();
    for (int i = 0; i < state.range(0); ++i)
        owner.StartSequence([]() -> Sequence {
            for (;;)
                co_await WaitSeconds(1000.0f);
        }());
    for (auto _ : state)
        world.Step(1 / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithWaitingSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithResumingSequences(benchmark::State& state) {
    World world;
    Spinner& owner = world.CreateObject("Owner").AddComponent<Spinner>();
    for (int i = 0; i < state.range(0); ++i)
        owner.StartSequence([]() -> Sequence {
            for (;;)
                co_await NextFrame();
        }());
    for (auto _ : state)
        world.Step(1 / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithResumingSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Making and clearing a world of empty objects: each costs the same however many there are.
// From a house's worth to far past any scene: creation must stay linear across the range.
void ObjectCounts(benchmark::internal::Benchmark* b) {
    for (int count : {10000, 20000, 40000, 100000, 200000})
        b->Arg(count);
    b->Unit(benchmark::kMillisecond);
}

void BM_CreateAndDestroyEmptyObjects(benchmark::State& state) {
    for (auto _ : state) {
        World world;
        for (int i = 0; i < state.range(0); ++i)
            world.CreateObject("O");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateAndDestroyEmptyObjects)->Apply(ObjectCounts);

// The same objects written in a scene file, as content brings them: reading, building, clearing.
void BM_LoadSceneOfEmptyObjects(benchmark::State& state) {
    const test::TempFolder folder;
    const std::string scene = folder.File("empty_objects.yaml");
    {
        std::ofstream out(scene);
        out << "objects:\n";
        for (int i = 0; i < state.range(0); ++i)
            out << "  - name: O" << i << "\n";
    }
    for (auto _ : state) {
        World world;
        std::string error;
        if (!world.LoadSceneNow(scene, error))
            state.SkipWithError(error.c_str());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadSceneOfEmptyObjects)->Apply(ObjectCounts);

}  // namespace
}  // namespace lk
