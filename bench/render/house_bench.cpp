// Frames per second of the test house at 1280×720 off-screen (Mesa's software renderer here),
// by quality level, with and without ambient occlusion. Run the release preset:
//   build/release/bench/render/render_bench --benchmark_counters_tabular=true
// LP_NUM_THREADS limits llvmpipe's threads, to stand in for a weaker machine.
#include <benchmark/benchmark.h>

#include <ctime>

#include "engine/render.h"

namespace lk {
namespace {

void HouseFrame(benchmark::State& state) {
    const int quality = int(state.range(0));
    const bool ambientOcclusion = state.range(1) != 0;
    WorldOptions o;
    o.contentRoot = LK_SOURCE_DIR "/tests/content/render";
    World world(o);
    DisplayOptions d;
    d.headless = true;
    d.width = 1280;
    d.height = 720;
    std::unique_ptr<Display> display = Display::Create(world, d);
    std::string error;
    if (!display || !world.LoadSceneNow(LK_SOURCE_DIR "/tests/content/render/house.yaml", error)) {
        state.SkipWithError(error.empty() ? "no display" : error.c_str());
        return;
    }
    world.GetService<Graphics>().SetQualityLevel(quality);
    Camera::Main(world)->GetComponent<PostProcess>()->ambientOcclusion = ambientOcclusion;
    auto frame = [&] {
        display->PumpEvents();
        world.Step(1.0f / 60.0f);
        display->Present();
    };
    // Shaders compiled, shadow maps drawn, buffers grown.
    for (int i = 0; i < 10; ++i)
        frame();
    // Process CPU time over all of llvmpipe's threads: the work a frame takes, which other load
    // on the machine does not change the way it changes the wall-clock rate.
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state)
        frame();
    const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = 1000 * cpuSeconds / double(state.iterations());
    state.counters["draws"] = display->Stats().drawCalls;
    state.SetLabel(std::string(Graphics::Profiles()[size_t(quality)].name) +
                   (ambientOcclusion ? " with AO" : " no AO"));
}

BENCHMARK(HouseFrame)
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
}  // namespace lk
