#include "game/player/house_interactions.h"

#include <vector>

#include "game/enemy/locker_interaction.h"
#include "game/items/player_interaction.h"
#include "game/puzzles/code_safe.h"

namespace lk {

namespace {
template <class T>
void SetSceneInteraction(World& world, bool enabled) {
    if (T* found = world.FindObjectOfType<T>())
        found->SetInteractionEnabled(enabled);
}
}  // namespace

void SetHouseInteractionsEnabled(World& world, bool enabled) {
    SetSceneInteraction<SafeInteraction>(world, enabled);
    SetSceneInteraction<PlayerInteraction>(world, enabled);
    // Every hiding place, so a knockout during a hide's fade cannot give control back in the dark.
    std::vector<LockerInteraction*> lockers;
    world.FindObjectsOfType<LockerInteraction>(lockers, true);
    for (LockerInteraction* locker : lockers)
        locker->SetInteractionEnabled(enabled);
}

}  // namespace lk
