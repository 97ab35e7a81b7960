#include <algorithm>
#include <cstdlib>

#include "engine/audio.h"

namespace lk {

Permissions::Permissions(World& world) : world_(world) {
    const char* deny = std::getenv("LATCHKEY_DENY_MICROPHONE");
    if (deny && std::string_view(deny) == "1")
        Deny(kMicrophone);
}

bool Permissions::HasUserAuthorizedPermission(std::string_view permission) {
    if (std::find(denied_.begin(), denied_.end(), permission) != denied_.end())
        return false;
    // The desktop asks nobody: the microphone is there to use or it is not.
    if (permission == kMicrophone)
        return world_.GetService<Microphone>().HasDevice();
    return true;
}

void Permissions::RequestUserPermission(std::string permission, Callback granted, Callback denied) {
    // Answered at once, as a player tapping "allow" or "deny" would be; delivered a frame later.
    const bool allowed = HasUserAuthorizedPermission(permission);
    requested_.push_back(permission);
    world_.Post([allowed, permission = std::move(permission), granted = std::move(granted),
                 denied = std::move(denied)] {
        const Callback& answer = allowed ? granted : denied;
        if (answer)
            answer(permission);
    });
}

int Permissions::RequestCount(std::string_view permission) const {
    return int(std::count(requested_.begin(), requested_.end(), permission));
}

void Permissions::Deny(std::string_view permission, bool denied) {
    std::erase(denied_, permission);
    if (denied)
        denied_.emplace_back(permission);
}

}  // namespace lk
