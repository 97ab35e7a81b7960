/*
 * Ends the climb when an animator leaves a state carrying this behaviour, provided the animated
 * object has a LadderInteraction.
 */
#include "game/player/ladder_state_behaviour.h"

#include "game/player/ladder_interaction.h"

namespace lk {

LK_REGISTER_STATE_MACHINE_BEHAVIOUR(LadderStateBehaviour)

void LadderStateBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {
    (void)state, (void)layer;
    // If the timeout has already ended the climb, EndClimbing returns without doing anything.
    if (LadderInteraction* ladder = animator.Object().GetComponent<LadderInteraction>())
        ladder->EndClimbing();
}

}  // namespace lk
