// Per-frame cost of the core loop: many trivial behaviours, many waiting sequences.
#include <benchmark/benchmark.h>

#include "engine/core.h"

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
void BM_CreateAndDestroyEmptyObjects(benchmark::State& state) {
    for (auto _ : state) {
        World world;
        for (int i = 0; i < state.range(0); ++i)
            world.CreateObject("O");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateAndDestroyEmptyObjects)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lk
