// Frames per second of the game scene at 1280×720 off-screen, by quality level, along a fixed
// camera path through the house: up the hall from the front door, a look into the living room and
// the kitchen, and round. tools/render_fps.sh runs it; LP_NUM_THREADS limits llvmpipe's threads.
// With LK_RENDER_SHOTS naming a folder, four points of the path are first written there per level
// ({level}-{frame}.png), so a change to the renderer can be compared picture by picture.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/render.h"
#include "game/flow/intro_controller.h"

namespace lk {
namespace {

constexpr int kPathFrames = 240;  // the path loops every four seconds at 60 frames a second

struct Viewpoint {
    Vec3 position;
    float yaw;
};
// Eye height in the hall (x −2..2, z −6..6), by the doors to the living room (east) and the
// kitchen (west), then back: docs/house.md.
constexpr Viewpoint kPath[] = {
    {{-0.4f, 1.6f, -4.6f}, 0}, {{0, 1.6f, 0}, 60},          {{0.5f, 1.6f, 2}, 120},
    {{-0.5f, 1.6f, 3}, 270},   {{-0.4f, 1.6f, -4.6f}, 360},
};

// Poses the main camera along the path, last in the late phase, so nothing moves it before the
// frame is drawn.
struct CameraPath : Behaviour {
    LK_BEHAVIOUR(CameraPath)
public:
    int frame = 0;
    void LateUpdate() override {
        Camera* camera = Camera::Main(GetWorld());
        if (!camera)
            return;
        constexpr int legs = int(std::size(kPath)) - 1;
        const float t = float(frame++ % kPathFrames) / kPathFrames * legs;
        const int leg = std::min(int(t), legs - 1);
        const float along = t - float(leg);
        const Viewpoint &a = kPath[leg], &b = kPath[leg + 1];
        camera->Object().SetPositionAndRotation(glm::mix(a.position, b.position, along),
                                                QuatFromEuler({5, a.yaw + (b.yaw - a.yaw) * along, 0}));
    }
};

void GameHouseFrame(benchmark::State& state) {
    const int quality = int(state.range(0));
    Log::SetEcho(false);
    World world;
    DisplayOptions d;
    d.headless = true;
    d.width = 1280;
    d.height = 720;
    std::unique_ptr<Display> display = Display::Create(world, d);
    std::string error;
    if (!display || !world.LoadSceneNow("Scenes/Bazovaya", error)) {
        state.SkipWithError(error.empty() ? "no display" : error.c_str());
        return;
    }
    auto frame = [&] {
        display->PumpEvents();
        world.Step(1.0f / 60.0f);
        display->Present();
    };
    frame();
    if (IntroController* intro = world.FindObjectOfType<IntroController>())
        world.Destroy(intro->Object());  // the house, not the intro's card
    CameraPath& path = world.CreateObject("CameraPath").AddComponent<CameraPath>();
    // Once the scene's stored settings are applied: full size, the level measured; then shaders
    // compiled, shadow maps drawn, buffers grown.
    Graphics& graphics = world.GetService<Graphics>();
    graphics.SetRenderResolution(0, 0);
    graphics.SetQualityLevel(quality);
    for (int i = 0; i < 10; ++i)
        frame();
    if (const char* shots = std::getenv("LK_RENDER_SHOTS")) {
        const std::string level(Graphics::Profiles()[size_t(quality)].name);
        for (int at = 0; at < kPathFrames; at += kPathFrames / 4) {
            path.frame = at;
            frame();
            display->WriteScreenshot(Format("{0}/{1}-{2}.png", shots, level, at));
        }
        path.frame = 0;
    }
    const std::clock_t cpuStart = std::clock();
    double draws = 0, shadowMaps = 0;
    for (auto _ : state) {
        frame();
        draws += display->Stats().drawCalls;
        shadowMaps += display->Stats().shadowMapsRendered;
    }
    const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double frames = double(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = 1000 * cpuSeconds / frames;
    // Means over the measured frames: the path sees more of the house at some points than at others.
    state.counters["draws"] = draws / frames;
    state.counters["shadow_maps"] = shadowMaps / frames;
    state.counters["shader_builds"] = display->Stats().shaderBuilds;
    state.SetLabel(std::string(Graphics::Profiles()[size_t(quality)].name));
}

BENCHMARK(GameHouseFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

}  // namespace
}  // namespace lk
