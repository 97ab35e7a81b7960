#pragma once
#include <string_view>

#include "app/autopilot/pilot.h"

namespace lk {
class PickupItem;
}

namespace lk::autopilot {

/// The things a player does with the items, made of the pilot's motions: find an item where it
/// lies in this game, walk up to it, tap it, take it from its tile into the hand, carry it into a
/// socket. Positions are read from the scene each time, so any item layout is followed.
namespace errands {

/// The carryable item called `name` ("Valve2", "RedLever", ...), wherever it lies; null if none.
PickupItem* FindItem(World& world, std::string_view name);

/// Walks up to the item and taps it until it is picked up.
PilotTask PickUp(Pilot& pilot, std::string_view name);
/// Taps the inventory tile holding the item so it comes into the hand.
PilotTask TakeIntoHand(Pilot& pilot, std::string_view name);
/// With the item in the hand, walks into the trigger volume `socket` until the item is used.
PilotTask CarryInto(Pilot& pilot, std::string_view name, SceneObject& socket);
/// The whole errand for one part: pick it up, take it, carry it into its socket; at once when it
/// is fitted already. `socket` is null once the game has switched it off.
PilotTask FitPart(Pilot& pilot, std::string_view name, SceneObject* socket);

}  // namespace errands
}  // namespace lk::autopilot
