#pragma once
// The playing side of a controller, on plain data: parameter values, what each layer plays and
// the transitions between states. It knows nothing of scene objects; the Animator turns its
// output (events passed, hooks due, root motion) into calls and moves.

#include <vector>

#include "engine/animation.h"
#include "engine/animation/curves.h"

namespace lk::anim {

/// What one layer plays: its current state and, during a transition, the state it goes to.
struct LayerPlayback {
    int state = 0;
    double time = 0;      // normalised time of `state`
    double stepFrom = 0;  // its normalised time when the last step began
    int next = -1;        // the destination of a transition under way, -1 when none
    double nextTime = 0;
    double nextStepFrom = 0;
    float fadeElapsed = 0;  // seconds of the transition played so far
    float fadeSeconds = 0;
    bool stateFresh = true;  // entered since the last step: its first step calls no update
    bool nextFresh = true;
};

enum class HookKind : uint8_t { Enter, Update, Exit };

/// A state behaviour call due: which hook, for which state, at what normalised time.
struct StateHook {
    HookKind kind;
    int layer;
    int state;
    double normalizedTime;
};

/// A clip event playback passed, with its state's clip for messages.
struct PassedEvent {
    const ClipEvent* event;
    const AnimationClip* clip;
};

/// Output taken from the machine to be dispatched, so that handlers may queue more meanwhile.
struct DispatchQueues {
    std::vector<PassedEvent> events;
    std::vector<StateHook> hooks;
};

/// Owned by one Animator; refers to the controller, which must outlive it. Stepping allocates
/// nothing once the output queues have grown to a frame's worth.
class StateMachine {
public:
    explicit StateMachine(const AnimationController& controller);

    const AnimationController& Controller() const { return controller_; }
    const AnimatorState& State(int layer, int state) const {
        return controller_.layers[size_t(layer)].states[size_t(state)];
    }
    const LayerPlayback& Layer(int layer) const { return layers_[size_t(layer)]; }
    /// How far a transition under way has got, 0..1 (0 when there is none).
    float FadeWeight(int layer) const;

    /// Default parameters and every layer at the start of its entry state; drops queued output.
    void Restart();
    ParameterValue& Value(int parameter) { return values_[size_t(parameter)]; }
    const ParameterValue& Value(int parameter) const { return values_[size_t(parameter)]; }

    /// Plays `deltaTime` seconds (already scaled by the Animator's speed) on every layer.
    void Step(float deltaTime);
    void Play(int layer, int state, float normalizedTime);
    void CrossFade(int layer, int state, float seconds, float normalizedTime);

    // Output of the steps and calls since it was last taken.
    std::vector<PassedEvent>& Events() { return events_; }
    std::vector<StateHook>& Hooks() { return hooks_; }
    /// The base layer's root motion over the last step, blended across a transition.
    const RootDelta& LastRootMotion() const { return rootMotion_; }

private:
    void StepLayer(int layer, float deltaTime);
    const AnimatorTransition* ChooseTransition(int layer) const;
    bool Holds(const AnimatorTransition& transition, const AnimatorState& source,
               const LayerPlayback& p) const;
    bool Holds(const TransitionCondition& condition) const;
    void Take(int layer, const AnimatorTransition& transition);
    void Begin(int layer, int state, float seconds, float normalizedTime);
    void Finish(int layer);
    void DropNext(int layer);
    void Queue(HookKind kind, int layer, int state, double normalizedTime);
    void QueueEvents(const AnimatorState& state, double from, double to);
    double Advance(const AnimatorState& state, double time, float deltaTime) const;

    const AnimationController& controller_;
    std::vector<ParameterValue> values_;
    std::vector<LayerPlayback> layers_;
    std::vector<PassedEvent> events_;
    std::vector<StateHook> hooks_;
    RootDelta rootMotion_;
};

}  // namespace lk::anim
