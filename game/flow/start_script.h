#pragma once
#include "engine/core.h"

namespace lk {

/// Sets the application's frame-rate target to 61 frames per second when it first runs (one
/// above 60, so a 60 Hz screen never waits a whole extra frame). Scene content; no frame work.
class StartScript : public Behaviour {
    LK_BEHAVIOUR(StartScript)
public:
    static constexpr int kTargetFrameRate = 61;
    void Start() override;
};

}  // namespace lk
