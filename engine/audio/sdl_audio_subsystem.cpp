/*
 * Quits SDL's audio subsystem only if its own initialisation succeeded, so the holders' count
 * stays balanced.
 */
#include "engine/audio/sdl_audio_subsystem.h"

#include <SDL2/SDL.h>

namespace lk {

SdlAudioSubsystem::SdlAudioSubsystem() : ok_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}

SdlAudioSubsystem::~SdlAudioSubsystem() {
    if (ok_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace lk
