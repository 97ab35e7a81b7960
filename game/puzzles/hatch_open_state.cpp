/*
 * Reports the start of the swing to the Hatch; after the last nail, the hatch is already open by
 * then.
 */
#include "game/puzzles/hatch_open_state.h"

#include "game/puzzles/hatch.h"

namespace lk {

LK_REGISTER_STATE_MACHINE_BEHAVIOUR(HatchOpenState)

void HatchOpenState::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    if (Hatch* hatch = animator.Object().GetComponent<Hatch>())
        hatch->OnSwungOpen();
}

}  // namespace lk
