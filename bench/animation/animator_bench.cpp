// Cost of a frame with 100 Animators, each binding 10 transforms: playing one looping clip, and
// cross-fading between two.
#include <benchmark/benchmark.h>

#include "engine/animation.h"

namespace lk {
namespace {

constexpr int kAnimators = 100;
constexpr int kBones = 10;

// A 1 s loop that swings every bone: three position and three rotation keys each.
std::shared_ptr<AnimationClip> SwingClip(float amplitude) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1;
    for (int b = 0; b < kBones; ++b) {
        TransformTrack& t = clip->tracks.emplace_back();
        t.path = "Bone" + std::to_string(b);
        t.position = {{0, Vec3(0)}, {0.5f, Vec3(0, amplitude, 0)}, {1, Vec3(0)}};
        t.rotation = {{0, QuatFromEuler({0, 0, 0})},
                      {0.5f, QuatFromEuler({amplitude * 30, 0, 0})},
                      {1, QuatFromEuler({0, 0, 0})}};
    }
    return clip;
}

std::shared_ptr<AnimationController> WalkAndRun() {
    auto controller = std::make_shared<AnimationController>();
    AnimatorLayer& layer = controller->layers.emplace_back();
    layer.name = "Base";
    for (auto [name, amplitude] : {std::pair{"Walk", 0.5f}, std::pair{"Run", 1.0f}}) {
        AnimatorState& s = layer.states.emplace_back();
        s.name = name;
        s.clip = SwingClip(amplitude);
        s.loop = true;
    }
    int line = 0;
    std::string error;
    if (!controller->Prepare(line, error))
        throw std::runtime_error(error);
    return controller;
}

void BM_FrameWithAnimators(benchmark::State& state) {
    const bool fading = state.range(0) != 0;
    World world;
    const auto controller = WalkAndRun();
    std::vector<Animator*> animators;
    for (int i = 0; i < kAnimators; ++i) {
        SceneObject& root = world.CreateObject("Body" + std::to_string(i));
        for (int b = 0; b < kBones; ++b)
            world.CreateObject("Bone" + std::to_string(b), &root);
        Animator& animator = root.AddComponent<Animator>();
        animator.SetController(controller);
        // A fade far longer than the run keeps every frame blending both clips.
        if (fading)
            animator.CrossFadeInFixedTime("Run", 1e6f);
        animators.push_back(&animator);
    }
    world.Step(1 / 60.0f);
    for (auto _ : state)
        world.Step(1 / 60.0f);
    state.SetItemsProcessed(state.iterations() * kAnimators);
    state.SetLabel(fading ? "cross-fading" : "playing");
}
BENCHMARK(BM_FrameWithAnimators)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same world without Animators: what the frame costs around them.
void BM_FrameWithoutAnimators(benchmark::State& state) {
    World world;
    for (int i = 0; i < kAnimators; ++i) {
        SceneObject& root = world.CreateObject("Body" + std::to_string(i));
        for (int b = 0; b < kBones; ++b)
            world.CreateObject("Bone" + std::to_string(b), &root);
    }
    for (auto _ : state)
        world.Step(1 / 60.0f);
}
BENCHMARK(BM_FrameWithoutAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lk
