// The Animator on objects loaded from a scene file: root motion, state exits, clip events,
// playing on all layers, restarting, time modes and what game code reads back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/dump.h"

#include "tests/engine/animation/test_behaviours.h"

namespace lk::test {
namespace {

float SignedYaw(const SceneObject& o) {
    return std::remainder(o.EulerAngles().y, 360.0f);
}

class AnimatorScene : public ::testing::Test {
protected:
    static WorldOptions Options() {
        WorldOptions o;
        o.contentRoot = LK_SOURCE_DIR "/tests/content";
        return o;
    }
    void SetUp() override {
        Notes().clear();
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow("tests/content/animation/scene.yaml", error)) << error;
    }
    SceneObject& Object(std::string_view name) { return *world.FindByName(name); }
    Animator& AnimatorOf(std::string_view name) { return *Object(name).GetComponent<Animator>(); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(0.1f);
    }

    World world{Options()};
};

TEST_F(AnimatorScene, RootMotionMovesTheRootOnlyWhenOn) {
    struct Case {
        bool on;
        Vec3 position;
        float yaw;
    };
    // The climber stands at (1, 0, 0) facing +X (yaw 90). The climb carries it 2 m along the
    // heading it began with and turns it 90 degrees: to (3, 0, 0), facing -Z (yaw 180).
    for (const Case& c : {Case{true, {3, 0, 0}, 180}, Case{false, {1, 0, 0}, 90}}) {
        SceneObject& climber = Object("Climber");
        climber.SetPositionAndRotation({1, 0, 0}, QuatFromEuler({0, 90, 0}));
        Animator& animator = AnimatorOf("Climber");
        animator.SetEnabled(true);
        animator.applyRootMotion = c.on;
        animator.SetTrigger("ClimbUp");
        Run(15);  // one frame to take the trigger, ten for the 1 s climb, then a few at rest
        EXPECT_NEAR(glm::distance(climber.Position(), c.position), 0, 1e-4f) << c.on;
        EXPECT_NEAR(std::abs(SignedYaw(climber)), c.yaw, 1e-2f) << c.on;
    }
}

TEST_F(AnimatorScene, AStateExitBehaviourFiresOnceAndMaySwitchTheAnimatorOff) {
    Animator& animator = AnimatorOf("Climber");
    animator.SetTrigger("ClimbUp");
    Run(1);
    EXPECT_FALSE(animator.GetBool("ClimbUp"));  // the transition consumed it
    Run(20);
    const std::vector<std::string> expected = {"climb.enter Climber Climb", "climb.exit Climber Climb"};
    EXPECT_EQ(Notes(), expected);
    EXPECT_FALSE(animator.Enabled());  // the exit handed control back
    // Switched on again, it restarts in its entry state with default parameters.
    animator.SetEnabled(true);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
    Run(5);
    EXPECT_EQ(Notes().size(), 2u);
}

TEST_F(AnimatorScene, ClipEventsCallTheNamedMethodsAndAnUnknownOneWarnsOnce) {
    Log::Capture log;
    Animator& animator = AnimatorOf("Nailgun");
    auto& hooks = *Object("Nailgun").GetComponent<NailgunHooks>();
    animator.SetTrigger("Fire");
    Run(1);   // Fire begins
    Run(10);  // 1 s: two plays of the 0.5 s clip, each passing every event once
    EXPECT_EQ(hooks.nails, 2);
    ASSERT_EQ(hooks.soundArguments.size(), 2u);
    EXPECT_EQ(hooks.soundArguments[0], MessageArg(3));
    EXPECT_EQ(log.Count("no behaviour has the method 'Polish'"), 1u);
}

TEST_F(AnimatorScene, AHandlerThatThrowsIsAnEngineErrorAndTheRestGoesOn) {
    Log::Capture log;
    auto& hooks = *Object("Nailgun").GetComponent<NailgunHooks>();
    hooks.jammed = true;
    AnimatorOf("Nailgun").SetTrigger("Fire");
    Run(6);  // 0.5 s of Fire: past the nail at 0.15 s and the sound at 0.25 s
    EXPECT_TRUE(log.Contains("Exception in a clip event on 'Nailgun': jammed", LogLevel::Error));
    EXPECT_EQ(hooks.soundArguments.size(), 1u);  // the next event still went out
    // Fire, entered after the first frame, has played 0.5 s: one play of its clip.
    EXPECT_NEAR(AnimatorOf("Nailgun").GetCurrentStateInfo(0).normalizedTime, 1.0f, 1e-5f);
    Log::ClearEngineError();
}

TEST_F(AnimatorScene, PlayStartsAStateFromItsBeginningOnEveryLayerThatHasIt) {
    Animator& animator = AnimatorOf("Panels");
    Run(12);
    // Base: the looping 0.5 s Show, 1.2 s in: 2.4 plays. Lamp: Dark for 0.5 s, then 0.7 of Show.
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 2.4f, 1e-4f);
    ASSERT_TRUE(animator.GetCurrentStateInfo(1).IsName("Show"));
    EXPECT_NEAR(animator.GetCurrentStateInfo(1).normalizedTime, 0.7f, 1e-4f);

    animator.Play("Show", -1, 0);
    EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(animator.GetCurrentStateInfo(1).normalizedTime, 0.0f);
    Run(1);
    // 0.1 s of the panel's 0.5 s growth from nothing: a fifth of its size.
    EXPECT_NEAR(Object("Panel").LocalScale().x, 0.2f, 1e-5f);

    animator.Play("Dark");  // only the lamp's layer has it
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Show"));
    EXPECT_TRUE(animator.GetCurrentStateInfo(1).IsName("Dark"));
}

TEST_F(AnimatorScene, EvaluateWritesThePoseAtOnceSoASwitchedOffAnimatorLeavesIt) {
    Animator& animator = AnimatorOf("Panels");
    Run(3);  // the panel grows over 0.5 s of the looping Show: 0.3 s in, 0.6 of its size
    ASSERT_NEAR(Object("Panel").LocalScale().x, 0.6f, 1e-5f);
    // Back to the start of Show, applied now and left there: nothing at all of the panel.
    animator.Play("Show", 0, 0);
    animator.Evaluate(0);
    EXPECT_NEAR(Object("Panel").LocalScale().x, 0, 1e-6f);
    animator.Evaluate(0.25f);  // half of the growth, also at once
    EXPECT_NEAR(Object("Panel").LocalScale().x, 0.5f, 1e-5f);
    animator.SetEnabled(false);
    Run(3);
    EXPECT_NEAR(Object("Panel").LocalScale().x, 0.5f, 1e-5f);
    animator.Evaluate(0.25f);  // switched off: nothing moves
    EXPECT_NEAR(Object("Panel").LocalScale().x, 0.5f, 1e-5f);
}

TEST_F(AnimatorScene, ALayerOfHalfWeightHoldsHalfItsPoseAtAnyFrame) {
    // The lamp's layer lifts it 1 m at weight 0.5 over a rest height of 0.
    Run(6);
    for (int i = 0; i < 4; ++i) {
        Run(1);
        EXPECT_NEAR(Object("Lamp").LocalPosition().y, 0.5f, 1e-6f) << i;
    }
}

TEST_F(AnimatorScene, ACrossFadeReportsItsSourceAsCurrentAndBlendsThePose) {
    Animator& animator = AnimatorOf("Nailgun");
    animator.CrossFadeInFixedTime("Fire", 0.4f);
    Run(2);
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator.GetNextStateInfo(0).IsName("Fire"));
    // Halfway through the fade Fire has played 0.2 s: its barrel is at z -0.08 (keys 0 and -0.1
    // at 0 and 0.25 s); Idle animates nothing, so the blend starts from the rest z of 0.
    EXPECT_NEAR(Object("Barrel").LocalPosition().z, 0.5f * -0.08f, 1e-5f);
    Run(2);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Fire"));
}

TEST_F(AnimatorScene, OnlyUnscaledAnimatorsMoveAtTimeScaleZero) {
    for (AnimatorUpdateMode mode : {AnimatorUpdateMode::Normal, AnimatorUpdateMode::UnscaledTime}) {
        Animator& animator = AnimatorOf("Panels");
        animator.updateMode = mode;
        animator.Play("Show", 0, 0);
        world.GetTime().timeScale = 0;
        Run(2);
        const float expected = mode == AnimatorUpdateMode::UnscaledTime ? 0.4f : 0.0f;  // 0.2 s of 0.5
        EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, expected, 1e-5f) << int(mode);
    }
}

TEST_F(AnimatorScene, CallsNamingWhatTheControllerLacksWarnOnceAndDoNothing) {
    Log::Capture log;
    Animator& animator = AnimatorOf("Nailgun");
    for (int i = 0; i < 3; ++i) {
        animator.SetBool("Fire", true);  // a trigger, not a bool
        animator.SetFloat("Speed", 2);
        animator.Play("Reload");
    }
    EXPECT_FALSE(animator.GetBool("Fire"));
    EXPECT_FALSE(animator.HasState("Reload"));
    EXPECT_TRUE(animator.HasState("Fire", 0));
    EXPECT_EQ(log.Count("no bool parameter 'Fire'"), 1u);
    EXPECT_EQ(log.Count("no float parameter 'Speed'"), 1u);
    EXPECT_EQ(log.Count("no state 'Reload'"), 1u);
}

TEST_F(AnimatorScene, TheDumpShowsEachLayersStateAndItsNormalisedTime) {
    // Fire's clip lasts 0.5 s and loops: two frames of 0.1 s after it begins put it at 0.4.
    // (Frame one takes the trigger and begins Fire at 0; the second and third advance it.)
    AnimatorOf("Nailgun").SetTrigger("Fire");
    Run(3);
    const std::string json = DumpSceneJson(world);
    const size_t nailgun = json.find(R"("path":"Nailgun")");
    ASSERT_NE(nailgun, std::string::npos);
    const size_t states = json.find(R"("states":["Fire"],"normalizedTimes":[0.4)", nailgun);
    EXPECT_NE(states, std::string::npos) << json.substr(nailgun, 600);
    // The panels' controller has two layers, each listed: Base starts in Show, Lamp in Dark.
    EXPECT_NE(json.find(R"("states":["Show","Dark"])", json.find(R"("path":"Panels")")), std::string::npos);
}

}  // namespace
}  // namespace lk::test
