#pragma once
#include "engine/core.h"

namespace lk {

/// Keeps a panel off notches and rounded corners: at its start its rectangle's anchors become the
/// screen's safe area, each corner as a fraction of the screen's width and height. No frame work.
class SafeAreaAdjuster : public Behaviour {
    LK_BEHAVIOUR(SafeAreaAdjuster)
public:
    void Start() override;
};

}  // namespace lk
