// What the items cost: the hand's frame with an item held and with the nail gun aimed, a whole
// frame of the test room idle and with a tap's casts, and drawing an icon from a model.
#include <benchmark/benchmark.h>

#include "engine/render.h"
#include "game/items/item_icon.h"
#include "tests/game/items/items_world.h"

namespace lk::test {
namespace {

// The room with `held` in the hand, once the raise is over.
struct Holding {
    ItemsWorld w{LK_SOURCE_DIR "/tests/content/items/room.yaml"};
    explicit Holding(const char* held) {
        Log::SetEcho(false);
        w.PickUp({held});
        w.Tap(w.Centre("InventoryHUD/InventoryPanel/Slot1"));
        w.Wait(0.5f);
    }
};

// The hand's frame: the held item follows the camera; the nail gun also casts its ray through
// the screen centre.
void BM_HandFrame(benchmark::State& state, const char* held) {
    Holding h(held);
    ItemInHand& hand = h.w.Hand();
    for (auto _ : state)
        hand.Update();
}
BENCHMARK_CAPTURE(BM_HandFrame, HoldingScissors, "Scissors");
BENCHMARK_CAPTURE(BM_HandFrame, AimingTheNailGun, "Nailgun");

void BM_RoomFrameIdle(benchmark::State& state) {
    Holding h("Scissors");
    for (auto _ : state)
        h.w.Step();
}
BENCHMARK(BM_RoomFrameIdle);

// Every frame a finger goes down or lifts over an item out of reach: the press cast, or the
// lift's cast and obstruction test, each time.
void BM_RoomFrameTapping(benchmark::State& state) {
    Holding h("Scissors");
    h.w.Place("Key", {1, 1.6f, 10});
    const Vec2 key = h.w.ScreenPoint(h.w.Find("Key").Position());
    bool down = false;
    for (auto _ : state) {
        (down = !down) ? h.w.Down(key) : h.w.Up(key);
        h.w.Step();
    }
}
BENCHMARK(BM_RoomFrameTapping);

// The valve wheel (twelve parts, the most of any item) drawn by the renderer: a frame of a
// 32×32 headless display with the icon asked for, against the same frame without one.
void ItemIconFrames(benchmark::State& state, bool withIcon) {
    ItemsWorld w(LK_SOURCE_DIR "/tests/content/items/all_items.yaml");
    DisplayOptions options;
    options.headless = true;
    options.width = options.height = 32;
    std::unique_ptr<Display> display = Display::Create(w.world, options);
    const SceneObject& valve = w.Find("Valve1");
    for (auto _ : state) {
        if (withIcon)
            benchmark::DoNotOptimize(RenderItemIcon(valve));
        w.Step();
    }
    display.reset();
}
void BM_FrameWithItemIcon(benchmark::State& state) {
    ItemIconFrames(state, true);
}
void BM_FrameWithoutItemIcon(benchmark::State& state) {
    ItemIconFrames(state, false);
}
BENCHMARK(BM_FrameWithItemIcon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithoutItemIcon)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lk::test
