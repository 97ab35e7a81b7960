#include "game/flow/pause_manager.h"

namespace lk {

bool PauseManager::isPaused = false;
Event<> PauseManager::OnPause;
Event<> PauseManager::OnResume;

void PauseManager::SignalPause() {
    isPaused = true;
    OnPause.Raise();
}

void PauseManager::SignalResume() {
    OnResume.Raise();
    isPaused = false;
}

LK_REGISTER_BEHAVIOUR(PauseManager)

}  // namespace lk
