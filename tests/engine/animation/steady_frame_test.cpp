// The animation phase of a steady frame allocates nothing: doors swinging to and fro, a looping
// clip sending events (one of them to nobody), layers, and repeated calls naming nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/engine/animation/test_behaviours.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<size_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting)
        ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace lk::test {
namespace {

// Counts only inside the animation phase: the first hook of the phase starts counting, one added
// after the scene made the animation service stops it.
void LoadCounted(World& world, const char* scene) {
    world.AddPhaseHook(Phase::Animation, [](float) { counting = true; });
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(scene, error)) << error;
    world.AddPhaseHook(Phase::Animation, [](float) { counting = false; });
}

TEST(SteadyFrame, TheAnimationPhaseAllocatesNothing) {
    World doors;
    LoadCounted(doors, "tests/content/animation/door_scene.yaml");
    WorldOptions options;
    options.contentRoot = LK_SOURCE_DIR "/tests/content";
    World rig(options);
    LoadCounted(rig, "tests/content/animation/scene.yaml");

    Animator& door = *doors.FindByName("Door")->GetComponent<Animator>();
    Animator& nailgun = *rig.FindByName("Nailgun")->GetComponent<Animator>();
    Animator& panels = *rig.FindByName("Panels")->GetComponent<Animator>();
    rig.FindByName("Nailgun")->GetComponent<NailgunHooks>()->soundArguments.reserve(1000);
    nailgun.SetTrigger("Fire");
    auto frame = [&](int i) {
        door.SetBool("IsOpen", (i / 15) % 2 == 0);  // a swing and a half each way
        panels.SetFloat("Missing", 1);              // warns once, then stays quiet
        if (i % 20 == 0)
            panels.Play("Show", -1, 0);
        doors.Step(1 / 30.0f);
        rig.Step(1 / 30.0f);
    };
    Log::Capture log;  // the warnings of the first frames go here, not to the console
    for (int i = 0; i < 60; ++i)
        frame(i);  // every path once, and the queues at their size
    allocations = 0;
    for (int i = 60; i < 240; ++i)
        frame(i);
    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(door.GetCurrentStateInfo(0).IsTag("Moving"));  // it really was swinging
}

}  // namespace
}  // namespace lk::test
