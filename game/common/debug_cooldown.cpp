/*
 * Looks up when the same text was last written in this world and logs it only once the cooldown
 * has passed.
 */
#include "game/common/debug_cooldown.h"

#include <map>
#include <string>

#include "engine/core/log.h"

namespace lk {

namespace {

// Game time at which each message was last written.
struct LastLogTimes : Service {
    explicit LastLogTimes(World&) {}
    std::map<std::string, double, std::less<>> lastLogTimes;
};

}  // namespace

void DebugCooldown::Log(World& world, std::string_view message) {
    auto& times = world.GetService<LastLogTimes>().lastLogTimes;
    const double now = world.GetTime().time;
    auto it = times.find(message);
    if (it != times.end()) {
        // A dropped repeat leaves the stored time alone, so a message sent every frame still
        // appears about every 3 seconds.
        if (now - it->second < cooldown)
            return;
        it->second = now;
    } else {
        times.emplace(std::string(message), now);
    }
    lk::Log::Info(message);
}

}  // namespace lk
