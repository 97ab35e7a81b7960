#pragma once
#include <string_view>

#include "engine/core/world.h"

namespace lk {

/// The enemy's throttled log: a message is written at information level only if the same text
/// was not written in the last `cooldown` seconds of game time; repeats within that are dropped.
/// Class-wide, no instances. The table of last times (`lastLogTimes`) lives with the world, so
/// the game (one world) has one table and every fresh world starts with an empty one. Costs a
/// lookup per call and allocates only the first time a message is written.
class DebugCooldown {
public:
    static constexpr float cooldown = 3;
    static void Log(World& world, std::string_view message);
};

}  // namespace lk
