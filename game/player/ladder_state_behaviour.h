#pragma once
#include "engine/animation.h"

namespace lk {

/// On the climb states of the body's animation controller: when the state is left, the climb ends
/// (`LadderInteraction.EndClimbing` on the animated object). No fields; no frame work.
class LadderStateBehaviour : public StateMachineBehaviour {
    LK_STATE_MACHINE_BEHAVIOUR(LadderStateBehaviour)
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override;
};

}  // namespace lk
