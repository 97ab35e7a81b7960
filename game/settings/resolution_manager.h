#pragma once
#include <string>
#include <vector>

#include "engine/core.h"

namespace lk {

/// Applies the stored render scale in a scene without the settings screen (the game scene): when
/// created it records the native resolution (once per run), applies the stored option (or the
/// screen's default) and stores it. A stored option outside `resolutions` is logged and left
/// alone. No frame work.
class ResolutionManager : public Behaviour {
    LK_BEHAVIOUR(ResolutionManager)
public:
    std::vector<float> resolutions{1.0f, 0.7f, 0.5f};
    std::string saveKey = "ResolutionSetting";
    int renderWidth = 0;  // what the scene renders at, for dumps
    int renderHeight = 0;

    void ApplyResolution(int option);
    int GetDefaultOptionBasedOnResolution() const;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace lk
