/*
 * Keeps the audio service's list of enabled listeners in enabling order; the mix hears through the
 * last.
 */
#include <algorithm>

#include "engine/audio.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(AudioListener)

void AudioListener::OnEnable() {
    GetWorld().GetService<Audio>().listeners_.push_back(this);
}

void AudioListener::OnDisable() {
    if (Audio* audio = GetWorld().FindService<Audio>())
        std::erase(audio->listeners_, this);
}

}  // namespace lk
