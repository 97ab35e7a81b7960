#pragma once
#include "engine/core.h"

namespace lk {

/// The pause menu's object. Its class-wide part is the pause signal every game behaviour listens
/// to: `IsPaused`, `OnPause` and `OnResume` belong to the class and outlive the game scene, so a
/// handler left behind by an unloaded scene is skipped (the event ignores destroyed owners).
/// The menu itself (buttons, sliders, time scale) builds on this.
class PauseManager : public Behaviour {
    LK_BEHAVIOUR(PauseManager)
public:
    static bool IsPaused() { return isPaused; }
    static Event<> OnPause;
    static Event<> OnResume;

    /// Sets IsPaused, then raises OnPause: handlers already read true.
    static void SignalPause();
    /// Raises OnResume while IsPaused still reads true, and clears it once the handlers return.
    static void SignalResume();

    // A new game scene never starts paused, whatever the previous one left.
    void Awake() override { isPaused = false; }

private:
    static bool isPaused;
};

}  // namespace lk
