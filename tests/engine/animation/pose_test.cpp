// Poses: a fade blends the source into the destination, an upper layer lays over with its weight,
// and what no state animates keeps its rest value.
#include <gtest/gtest.h>

#include "engine/animation/pose.h"
#include "engine/animation/state_machine.h"
#include "tests/engine/animation/builders.h"

namespace lk::test {
namespace {

std::shared_ptr<AnimationClip> Hold(std::string path, Vec3 position) {
    return MoveClip(path, position, position, 1);
}

TEST(Pose, FadesAndLayersBlendFromThePoseBelow) {
    auto controller = std::make_shared<AnimationController>();
    AnimatorState a = MakeState("A", Hold("Box", {0, 0, 0})), b = MakeState("B", Hold("Box", {2, 0, 0}));
    a.transitions.push_back(To("B"));
    a.transitions.back().duration = 1;  // 1 s: A's clip is 1 s long
    controller->layers.push_back(MakeLayer("Base", {a, b}));
    // The upper layer moves the box up and hides the lamp, at half weight.
    AnimatorState top = MakeState("Top", Hold("Box", {1, 4, 0}));
    auto lamp = std::make_shared<AnimationClip>(*Hold("Box", {1, 4, 0}));
    TransformTrack& off = lamp->tracks.emplace_back();
    off.path = "Lamp";
    off.active = {{0, false}};
    top.clip = lamp;
    controller->layers.push_back(MakeLayer("Top", {top}, 0.5f));
    Prepared(controller);
    ASSERT_EQ(controller->bindingPaths, (std::vector<std::string>{"Box", "Lamp"}));

    anim::StateMachine machine(*controller);
    machine.Step(0);      // A to B begins
    machine.Step(0.25f);  // a quarter of the way
    anim::PoseBuffers pose;
    pose.Resize(2);
    pose.rest[0].scale = Vec3(3);  // the binding's scale at rest, which nothing animates
    anim::EvaluatePose(machine, pose);

    // Base: a quarter from x 0 to x 2 is x 0.5. Top, at half weight, from (0.5, 0, 0) towards
    // (1, 4, 0): (0.75, 2, 0). The lamp's flag switches at half weight: it goes off.
    EXPECT_EQ(pose.result[0].position, Vec3(0.75f, 2, 0));
    EXPECT_EQ(pose.result[0].scale, Vec3(3));
    EXPECT_EQ(pose.result[0].channels, anim::kPosition);
    EXPECT_FALSE(pose.result[1].active);
}

}  // namespace
}  // namespace lk::test
