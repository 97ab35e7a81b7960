#include "game/player/house_interactions.h"

#include "game/items/player_interaction.h"

namespace lk {

namespace {
template <class T>
void SetSceneInteraction(World& world, bool enabled) {
    if (T* found = world.FindObjectOfType<T>())
        found->SetInteractionEnabled(enabled);
}
}  // namespace

void SetHouseInteractionsEnabled(World& world, bool enabled) {
    SetSceneInteraction<PlayerInteraction>(world, enabled);
}

}  // namespace lk
