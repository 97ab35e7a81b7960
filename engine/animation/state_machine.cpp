/*
 * Plays the states of a controller, each layer with its own clock and fade but all sharing one set
 * of parameter values. A step moves a layer's times on, queues the clip events passed, works out
 * root motion on the base layer, then ends a fade or looks for a transition, and last queues
 * Update hooks. Play and CrossFade change states from outside through the same helpers. No handler
 * is called from here: events and hooks wait in two queues to be taken.
 */
#include "engine/animation/state_machine.h"

#include <algorithm>
#include <cmath>

namespace lk::anim {

StateMachine::StateMachine(const AnimationController& controller)
    : controller_(controller), values_(controller.parameters.size()), layers_(controller.layers.size()) {
    // A frame rarely queues more than an enter, an update and an exit per layer, or more than a
    // few events: reserving that keeps the steady frame free of allocation.
    hooks_.reserve(layers_.size() * 4);
    events_.reserve(16);
    Restart();
}

float StateMachine::FadeWeight(int layer) const {
    const LayerPlayback& p = layers_[size_t(layer)];
    if (p.next < 0)
        return 0;
    // A fade of no length counts as complete, which also avoids a division by zero; 0.05 s into a
    // 0.2 s fade gives 0.25.
    return p.fadeSeconds > 0 ? std::clamp(p.fadeElapsed / p.fadeSeconds, 0.0f, 1.0f) : 1.0f;
}

void StateMachine::Restart() {
    for (size_t i = 0; i < values_.size(); ++i)
        values_[i] = controller_.parameters[i].defaultValue;
    hooks_.clear();
    events_.clear();
    rootMotion_ = {};
    for (size_t i = 0; i < layers_.size(); ++i) {
        const int entry = controller_.layers[i].entryIndex;
        // The other fields go back to their defaults, so a fade under way vanishes without Exit
        // hooks. The entry must be a valid index, because Queue looks the state up.
        layers_[i] = LayerPlayback{.state = entry};
        Queue(HookKind::Enter, int(i), entry, 0);
    }
}

void StateMachine::Step(float deltaTime) {
    rootMotion_ = {};
    for (size_t i = 0; i < layers_.size(); ++i)
        StepLayer(int(i), deltaTime);
}

double StateMachine::Advance(const AnimatorState& state, double time, float deltaTime) const {
    // At speed 2 on a 4 s clip, 0.1 s adds 0.1 * 2 / 4 = 0.05. The time is not wrapped, so on a
    // looping state its whole part counts the loops.
    return time + double(deltaTime) * state.speed / CycleSeconds(state);
}

void StateMachine::StepLayer(int layer, float deltaTime) {
    LayerPlayback& p = layers_[size_t(layer)];
    const AnimatorState& source = State(layer, p.state);
    p.stepFrom = p.time;
    p.time = Advance(source, p.time, deltaTime);
    QueueEvents(source, p.stepFrom, p.time);
    if (p.next >= 0) {
        const AnimatorState& destination = State(layer, p.next);
        p.nextStepFrom = p.nextTime;
        p.nextTime = Advance(destination, p.nextTime, deltaTime);
        QueueEvents(destination, p.nextStepFrom, p.nextTime);
        p.fadeElapsed += deltaTime;
    }
    // Must come before Finish, which moves the destination into p.state and clears p.next. In a
    // fade's last step the weight is 1, so the motion is all the destination's.
    if (layer == 0) {
        rootMotion_ = RootMotionBetween(source, p.stepFrom, p.time);
        if (p.next >= 0) {
            const RootDelta to = RootMotionBetween(State(layer, p.next), p.nextStepFrom, p.nextTime);
            const float w = FadeWeight(layer);
            rootMotion_ = {glm::mix(rootMotion_.position, to.position, w),
                           glm::slerp(rootMotion_.rotation, to.rotation, w)};
        }
    }

    // Conditions cannot interrupt a fade, and none are tested in the step that ends it, so the
    // next transition starts one step later at the earliest.
    if (p.next >= 0) {
        if (p.fadeElapsed >= p.fadeSeconds)
            Finish(layer);
    } else if (const AnimatorTransition* transition = ChooseTransition(layer)) {
        Take(layer, *transition);
    }

    // Update hooks for the states still playing that were not entered during this step.
    if (!p.stateFresh && !State(layer, p.state).behaviours.empty())
        Queue(HookKind::Update, layer, p.state, p.time);
    if (p.next >= 0 && !p.nextFresh && !State(layer, p.next).behaviours.empty())
        Queue(HookKind::Update, layer, p.next, p.nextTime);
    p.stateFresh = p.nextFresh = false;
}

const AnimatorTransition* StateMachine::ChooseTransition(int layer) const {
    const LayerPlayback& p = layers_[size_t(layer)];
    const AnimatorState& current = State(layer, p.state);
    // Any-state transitions go before the state's own, and the first that holds wins. Without the
    // self check, a condition that stays true could keep restarting the state it leads to.
    for (const AnimatorTransition& t : controller_.layers[size_t(layer)].anyStateTransitions) {
        if (!t.canTransitionToSelf && t.toIndex == p.state)
            continue;
        if (Holds(t, current, p))
            return &t;
    }
    for (const AnimatorTransition& t : current.transitions)
        if (Holds(t, current, p))
            return &t;
    return nullptr;
}

bool StateMachine::Holds(const AnimatorTransition& t, const AnimatorState& source,
                         const LayerPlayback& p) const {
    if (t.hasExitTime) {
        if (source.loop && t.exitTime < 1) {
            // Once per loop: the first moment at or after the step's start that lies at the
            // exit time's fraction of a loop must fall inside the step.
            double at = std::floor(p.stepFrom) + t.exitTime;
            // With exit time 0.75, a step from 1.7 to 1.8 contains 1.75 and passes. From 1.8 to
            // 1.9 the next such moment is 2.75, so the transition must wait for the next loop.
            if (at < p.stepFrom)
                at += 1;
            if (!(at < p.time))
                return false;
        } else if (p.time < t.exitTime) {
            return false;
        }
    }
    // An empty list holds, so a transition with neither conditions nor an exit time is taken as
    // soon as it is tested.
    return std::all_of(t.conditions.begin(), t.conditions.end(), [this](const auto& c) { return Holds(c); });
}

bool StateMachine::Holds(const TransitionCondition& c) const {
    const ParameterValue& v = values_[size_t(c.parameterIndex)];
    const bool isInt = controller_.parameters[size_t(c.parameterIndex)].type == ParameterType::Int;
    const float number = isInt ? float(v.i) : v.f;
    switch (c.mode) {
        case ConditionMode::Greater:
            return number > c.threshold;
        case ConditionMode::Less:
            return number < c.threshold;
        case ConditionMode::Equals:
            // The threshold is rounded to the nearest whole number: 1.9999 compares as 2.
            return v.i == int(std::lround(c.threshold));
        case ConditionMode::NotEquals:
            return v.i != int(std::lround(c.threshold));
        case ConditionMode::If:
            return v.b;
        case ConditionMode::IfNot:
            return !v.b;
    }
    return false;
}

void StateMachine::Take(int layer, const AnimatorTransition& t) {
    // Only a transition that is taken uses up its triggers. Layers step in order, so a trigger
    // spent by one layer is already unset when later layers test it in the same step.
    for (const TransitionCondition& c : t.conditions)
        if (controller_.parameters[size_t(c.parameterIndex)].type == ParameterType::Trigger)
            values_[size_t(c.parameterIndex)].b = false;
    const LayerPlayback& p = layers_[size_t(layer)];
    const float seconds = t.durationUnit == DurationUnit::Seconds
                              ? t.duration
                              : t.duration * CycleSeconds(State(layer, p.state));
    Begin(layer, t.toIndex, seconds, t.offset);
}

void StateMachine::Begin(int layer, int state, float seconds, float normalizedTime) {
    LayerPlayback& p = layers_[size_t(layer)];
    p.next = state;
    p.nextTime = p.nextStepFrom = normalizedTime;
    p.fadeElapsed = 0;
    p.fadeSeconds = seconds;
    p.nextFresh = true;
    // The source's Exit waits for Finish, so Enter comes first even when there is no fade. Play
    // queues them the other way round.
    Queue(HookKind::Enter, layer, state, normalizedTime);
    if (seconds <= 0)
        Finish(layer);
}

void StateMachine::Finish(int layer) {
    LayerPlayback& p = layers_[size_t(layer)];
    Queue(HookKind::Exit, layer, p.state, p.time);
    p.state = p.next;
    p.time = p.nextTime;
    p.stepFrom = p.nextStepFrom;
    // Carried over so that a state entered in this very step gets no Update, while one whose fade
    // has just ended does.
    p.stateFresh = p.nextFresh;
    p.next = -1;
}

void StateMachine::DropNext(int layer) {
    LayerPlayback& p = layers_[size_t(layer)];
    if (p.next < 0)
        return;
    // The destination already had its Enter, so it gets an Exit although it never became the
    // current state.
    Queue(HookKind::Exit, layer, p.next, p.nextTime);
    p.next = -1;
}

void StateMachine::Play(int layer, int state, float normalizedTime) {
    DropNext(layer);
    LayerPlayback& p = layers_[size_t(layer)];
    Queue(HookKind::Exit, layer, p.state, p.time);
    p.state = state;
    p.time = p.stepFrom = normalizedTime;
    p.stateFresh = true;
    Queue(HookKind::Enter, layer, state, normalizedTime);
}

void StateMachine::CrossFade(int layer, int state, float seconds, float normalizedTime) {
    // A fade under way gives way to the new one from whichever side it weighs most.
    if (FadeWeight(layer) >= 0.5f)
        Finish(layer);
    else
        DropNext(layer);
    // No destination is left at this point; Begin would overwrite one without queuing its Exit.
    // For example, 0.3 s into a 0.5 s fade weighs 0.6, so the old destination has become the
    // source.
    Begin(layer, state, seconds, normalizedTime);
}

void StateMachine::Queue(HookKind kind, int layer, int state, double normalizedTime) {
    if (State(layer, state).behaviours.empty())
        return;
    hooks_.push_back({kind, layer, state, normalizedTime});
}

void StateMachine::QueueEvents(const AnimatorState& state, double from, double to) {
    // The entries are plain pointers into the clip, which must stay alive until they are
    // dispatched. Fade weight plays no part: both states of a fade queue their events.
    ForEachEventPassed(state, from, to, [&](const ClipEvent& e) {
        events_.push_back({&e, state.clip.get()});
    });
}

}  // namespace lk::anim
