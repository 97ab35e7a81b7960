#pragma once
#include "engine/core.h"

namespace lk {

/// Lets the game run as fast as the screen shows: at its start the frame-rate target becomes the
/// screen's refresh rate and vertical sync goes off. The behaviour that starts last in a scene
/// wins over the front end's fixed target. No frame work.
class FPSUnlocker : public Behaviour {
    LK_BEHAVIOUR(FPSUnlocker)
public:
    void Start() override;
};

}  // namespace lk
