#pragma once
#include "engine/core.h"

namespace lk {

/// Gives its canvas scaler a reference resolution of the screen's own aspect that is never
/// smaller than 1920×1080: 1920 wide on screens narrower than 16:9 (4:3 gets 1920×1440), 1080
/// high on wider ones (19.5:9 gets 2340×1080). Set once at the start. No frame work.
class DynamicCanvasScaler : public Behaviour {
    LK_BEHAVIOUR(DynamicCanvasScaler)
public:
    void Start() override;
};

}  // namespace lk
