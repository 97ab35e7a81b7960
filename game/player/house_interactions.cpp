#include "game/player/house_interactions.h"

#include <vector>

#include "game/enemy/locker_interaction.h"
#include "game/items/player_interaction.h"
#include "game/player/ladder_interaction.h"
#include "game/player/lift_controller.h"
#include "game/puzzles/code_safe.h"
#include "game/puzzles/note_interaction.h"

namespace lk {

namespace {
template <class T>
void SetSceneInteraction(World& world, bool enabled) {
    if (T* found = world.FindObjectOfType<T>())
        found->SetInteractionEnabled(enabled);
}

// Every one of them, inactive ones too: a fall is rare, so the search's list costs nothing that matters.
template <class T>
void SetEachInteraction(World& world, bool enabled) {
    std::vector<T*> found;
    world.FindObjectsOfType<T>(found, true);
    for (T* each : found)
        each->SetInteractionEnabled(enabled);
}
}  // namespace

void SetHouseInteractionsEnabled(World& world, bool enabled) {
    SetSceneInteraction<SafeInteraction>(world, enabled);
    SetSceneInteraction<PlayerInteraction>(world, enabled);
    SetSceneInteraction<LadderInteraction>(world, enabled);
    // A rider is let go before the blackout moves the body: a knockout never leaves it in the cabin.
    if (LiftController* lift = world.FindObjectOfType<LiftController>(); lift && !enabled)
        lift->DetachPlayer();
    // Every hiding place, so a knockout during a hide's fade cannot give control back in the dark,
    // and every note, so an open one closes under the blow and none opens in the blackout.
    SetEachInteraction<LockerInteraction>(world, enabled);
    SetEachInteraction<NoteInteraction>(world, enabled);
}

}  // namespace lk
