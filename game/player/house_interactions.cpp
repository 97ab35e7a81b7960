#include "game/player/house_interactions.h"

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

void SetHouseInteractionsEnabled(World& world, std::span<const Ref<LockerInteraction>> lockers,
                                 bool enabled) {
    SetSceneInteraction<SafeInteraction>(world, enabled);
    SetSceneInteraction<PlayerInteraction>(world, enabled);
    for (const Ref<LockerInteraction>& locker : lockers)
        if (LockerInteraction* hidingPlace = locker.Get())
            hidingPlace->SetInteractionEnabled(enabled);
}

}  // namespace lk
