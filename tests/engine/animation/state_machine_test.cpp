// The playing side on plain data: conditions, triggers, exit times, fades and state hooks.
#include <gtest/gtest.h>

#include "engine/animation/state_machine.h"
#include "tests/engine/animation/builders.h"
#include "tests/engine/animation/test_behaviours.h"

namespace lk::test {
namespace {

TEST(StateMachine, ConditionsDecideTheTransition) {
    struct Case {
        const char* name;
        ParameterType type;
        ConditionMode mode;
        float threshold;
        ParameterValue value;
        bool moves;
    };
    using P = ParameterType;
    using M = ConditionMode;
    const std::vector<Case> cases = {
        {"bool set", P::Bool, M::If, 0, {.b = true}, true},
        {"bool clear", P::Bool, M::If, 0, {.b = false}, false},
        {"bool ifNot clear", P::Bool, M::IfNot, 0, {.b = false}, true},
        {"trigger set", P::Trigger, M::If, 0, {.b = true}, true},
        {"trigger unset", P::Trigger, M::If, 0, {.b = false}, false},
        {"float above", P::Float, M::Greater, 0.5f, {.f = 0.6f}, true},
        {"float at is not above", P::Float, M::Greater, 0.5f, {.f = 0.5f}, false},
        {"float below", P::Float, M::Less, 0.5f, {.f = 0.4f}, true},
        {"int equal", P::Int, M::Equals, 3, {.i = 3}, true},
        {"int unequal", P::Int, M::Equals, 3, {.i = 2}, false},
        {"int notEquals", P::Int, M::NotEquals, 3, {.i = 2}, true},
        {"int above", P::Int, M::Greater, 2, {.i = 3}, true},
    };
    for (const Case& c : cases) {
        AnimatorState a = MakeState("A");
        a.transitions.push_back(To("B", {When("p", c.mode, c.threshold)}));
        const auto controller = OneLayer({a, MakeState("B")}, {MakeParameter("p", c.type)});
        anim::StateMachine machine(*controller);
        machine.Value(0) = c.value;
        machine.Step(0.1f);
        EXPECT_EQ(machine.Layer(0).state, c.moves ? 1 : 0) << c.name;
    }
}

TEST(StateMachine, ATriggerIsConsumedByTheTransitionThatUsesIt) {
    // A and B lead to each other on the same trigger: set once, it must carry A to B and no
    // further, and read as unset afterwards.
    AnimatorState a = MakeState("A"), b = MakeState("B");
    a.transitions.push_back(To("B", {When("go", ConditionMode::If)}));
    b.transitions.push_back(To("A", {When("go", ConditionMode::If)}));
    const auto controller = OneLayer({a, b}, {MakeParameter("go", ParameterType::Trigger)});
    anim::StateMachine machine(*controller);
    machine.Value(0).b = true;
    for (int i = 0; i < 5; ++i)
        machine.Step(0.1f);
    EXPECT_EQ(machine.Layer(0).state, 1);
    EXPECT_FALSE(machine.Value(0).b);
}

TEST(StateMachine, ExitTimesWaitForTheirMomentOfTheSourceState) {
    struct Case {
        const char* name;
        bool loop;
        float exitTime;
        int conditionFromStep;  // the bool condition is set before this step (1 = from the start)
        int leavesAtStep;
    };
    // Steps of 0.1 s on a 1 s clip add 0.1 of normalised time each (as floats, a hair over 0.1).
    const std::vector<Case> cases = {
        // Reaches 0.75 during step 8 (0.7 before it, 0.8 after).
        {"once through", false, 0.75f, 1, 8},
        // Below 1 on a loop: each loop passes 0.5 once. Set at 0.7, it waits for 1.5: step 15.
        {"next loop", true, 0.5f, 8, 15},
        // 1 and above counts from the start: two plays end at step 20.
        {"after two plays", true, 2.0f, 1, 20},
    };
    for (const Case& c : cases) {
        AnimatorState a = MakeState("A", MoveClip("", Vec3(0), Vec3(1), 1), c.loop);
        AnimatorTransition t = To("B", {When("go", ConditionMode::If)});
        t.hasExitTime = true;
        t.exitTime = c.exitTime;
        a.transitions.push_back(t);
        const auto controller = OneLayer({a, MakeState("B")}, {MakeParameter("go", ParameterType::Bool)});
        anim::StateMachine machine(*controller);
        int left = 0;
        for (int step = 1; step <= 30 && !left; ++step) {
            if (step == c.conditionFromStep)
                machine.Value(0).b = true;
            machine.Step(0.1f);
            if (machine.Layer(0).state == 1)
                left = step;
        }
        EXPECT_EQ(left, c.leavesAtStep) << c.name;
    }
}

TEST(StateMachine, NormalisedTimeKeepsCountingPastOne) {
    const auto clip = MoveClip("", Vec3(0), Vec3(1), 2);
    for (bool loop : {true, false}) {
        const auto controller = OneLayer({MakeState("A", clip, loop)});
        anim::StateMachine machine(*controller);
        for (int i = 0; i < 25; ++i)
            machine.Step(0.1f);
        // 2.5 s of a 2 s clip: one play and a quarter, whether or not it loops.
        EXPECT_NEAR(machine.Layer(0).time, 1.25, 1e-6) << loop;
    }
}

TEST(StateMachine, AFadeLastsItsDurationAndKeepsTheSourceCurrent) {
    struct Case {
        DurationUnit unit;
        float duration;
        float fadeSeconds;  // expected
    };
    // A normalised duration is a fraction of the source clip (2 s here); seconds are seconds.
    const std::vector<Case> cases = {{DurationUnit::Normalized, 0.5f, 1.0f},
                                     {DurationUnit::Seconds, 0.4f, 0.4f}};
    for (const Case& c : cases) {
        AnimatorState a = MakeState("A", MoveClip("", Vec3(0), Vec3(1), 2), true);
        AnimatorTransition t = To("B");
        t.duration = c.duration;
        t.durationUnit = c.unit;
        a.transitions.push_back(t);
        const auto controller = OneLayer({a, MakeState("B")});
        anim::StateMachine machine(*controller);
        machine.Step(0.0f);  // takes the transition at once: it has no condition
        ASSERT_EQ(machine.Layer(0).next, 1);
        machine.Step(c.fadeSeconds / 2);
        EXPECT_NEAR(machine.FadeWeight(0), 0.5f, 1e-5f);
        EXPECT_EQ(machine.Layer(0).state, 0);  // the source is still the current state
        machine.Step(c.fadeSeconds / 2);
        EXPECT_EQ(machine.Layer(0).state, 1);
        EXPECT_EQ(machine.Layer(0).next, -1);
    }
}

std::string Describe(const anim::StateHook& h) {
    static const char* kinds[] = {"enter", "update", "exit"};
    return std::string(kinds[int(h.kind)]) + " " + "AB"[h.state];
}

TEST(StateMachine, HooksRunEnterUpdateAndExitOnceEach) {
    const auto notes = std::make_shared<StateNotes>();
    AnimatorState a = MakeState("A"), b = MakeState("B");
    a.behaviours = {notes};
    b.behaviours = {notes};
    AnimatorTransition t = To("B", {When("go", ConditionMode::If)});
    t.duration = 0.2f;
    t.durationUnit = DurationUnit::Seconds;
    a.transitions.push_back(t);
    const auto controller = OneLayer({a, b}, {MakeParameter("go", ParameterType::Bool)});
    anim::StateMachine machine(*controller);

    std::vector<std::string> seen;
    auto step = [&] {
        machine.Step(0.1f);
        for (const anim::StateHook& h : machine.Hooks())
            seen.push_back(Describe(h));
        machine.Hooks().clear();
    };
    step();  // A was entered by the restart: its first step calls no update
    machine.Value(0).b = true;
    step();  // the fade begins: B is entered, A plays on
    step();  // both play
    step();  // the fade ends after 0.2 s: A is left
    step();
    const std::vector<std::string> expected = {"enter A",  "enter B", "update A", "update A",
                                               "update B", "exit A",  "update B", "update B"};
    EXPECT_EQ(seen, expected);
}

TEST(StateMachine, PlayLeavesTheStatesItInterrupts) {
    const auto notes = std::make_shared<StateNotes>();
    AnimatorState a = MakeState("A"), b = MakeState("B");
    a.behaviours = {notes};
    b.behaviours = {notes};
    a.transitions.push_back(To("B"));
    a.transitions.back().duration = 1;  // a long fade, interrupted below
    const auto controller = OneLayer({a, b});
    anim::StateMachine machine(*controller);
    machine.Step(0.1f);
    machine.Hooks().clear();
    machine.Play(0, 0, 0.25f);
    std::vector<std::string> seen;
    for (const anim::StateHook& h : machine.Hooks())
        seen.push_back(Describe(h));
    EXPECT_EQ(seen, (std::vector<std::string>{"exit B", "exit A", "enter A"}));
    EXPECT_EQ(machine.Layer(0).next, -1);
    EXPECT_DOUBLE_EQ(machine.Layer(0).time, 0.25);
}

}  // namespace
}  // namespace lk::test
