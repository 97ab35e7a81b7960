#pragma once
#include "engine/animation.h"

namespace lk {

/// On the hatch controller's opening state: as the swing begins, the animated object's `Hatch`
/// (if it has one) counts as open and frees the way, whichever trigger started the swing.
class HatchOpenState : public StateMachineBehaviour {
    LK_STATE_MACHINE_BEHAVIOUR(HatchOpenState)
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
};

}  // namespace lk
