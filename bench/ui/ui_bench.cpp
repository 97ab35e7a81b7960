// What the interface costs per frame on the test screen, and what a text change costs.
#include <benchmark/benchmark.h>

#include "engine/core.h"
#include "engine/ui.h"
#include "engine/ui/font_library.h"
#include "engine/ui/text_layout.h"

namespace lk {
namespace {

WorldOptions Options() {
    WorldOptions o;
    o.contentRoot = LK_SOURCE_DIR "/tests/content/ui";
    return o;
}

struct Screen {
    World world{Options()};
    Interface& ui = world.GetService<Interface>();
    Screen() {
        std::string error;
        if (!world.LoadSceneNow(LK_SOURCE_DIR "/tests/content/ui/test_screen.yaml", error))
            throw std::runtime_error(error);
        for (int i = 0; i < 5; ++i)
            world.Step(1.0f / 60);
    }
};

// A whole frame of the test screen: two layout passes, pointer events, tints and painting.
void BM_TestScreenFrame(benchmark::State& state) {
    Screen s;
    for (auto _ : state)
        s.world.Step(1.0f / 60);
    state.SetLabel(std::to_string(s.world.GetService<OverlayService>().Target().Overlay().Quads().size()) +
                   " quads");
}
BENCHMARK(BM_TestScreenFrame);

// One layout pass alone.
void BM_TestScreenLayout(benchmark::State& state) {
    Screen s;
    for (auto _ : state)
        s.ui.UpdateLayout();
}
BENCHMARK(BM_TestScreenLayout);

void BM_HitTest(benchmark::State& state) {
    Screen s;
    std::vector<RaycastResult> hits;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.ui.RaycastAll({640, 360}, hits));
}
BENCHMARK(BM_HitTest);

// Shaping and breaking a note of about 600 characters, as when its text or language changes.
void BM_ShapeNote(benchmark::State& state) {
    ui::FontLibrary fonts;
    std::string error;
    const ui::FontSet set{fonts.FindFont("", false, error), fonts.FindFont("", true, error)};
    std::string source;
    for (int i = 0; i < 6; ++i)
        source += state.range(0) ? "Ключ от подвала лежит под <b>красным</b> ковром в прихожей. "
                                   "Не спускайся, пока не загорится свет.\n"
                                 : "The key to the basement is under the <b>red</b> carpet in the hall. "
                                   "Do not go down before the lights come back on.\n";
    std::string plain;
    std::vector<ui::StyledRun> runs;
    ui::TextLayout layout;
    for (auto _ : state) {
        ui::ParseRichText(source, ui::TextStyle{false, false, Color{}, 28}, true, plain, runs);
        layout.Shape(fonts, set, plain, runs, 1);
        layout.Arrange({660, 500, TextAnchor::UpperLeft, true, 1});
        benchmark::DoNotOptimize(layout.Glyphs().data());
    }
    state.SetLabel(std::to_string(layout.Glyphs().size()) + " glyphs");
}
BENCHMARK(BM_ShapeNote)->Arg(0)->Arg(1);

}  // namespace
}  // namespace lk
