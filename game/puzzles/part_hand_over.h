#pragma once
// What the lever and valve sockets do with a part they accept.
#include "game/items/item_in_hand.h"

namespace lk {

/// Takes the held part out of the game for good: its inventory slot is emptied, it leaves the
/// hand keeping its place in the world, is marked used and is switched off, so nothing of it stays
/// floating where the hand was. Nothing when the hand is empty.
void HandOverHeldPart(ItemInHand& hand);

/// The name of the held part, or "" with an empty hand.
std::string_view HeldPartName(const ItemInHand& hand);

}  // namespace lk
