#pragma once
#include <array>

#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// The frame counter, on a text of the interface that survives scene loads: while "ShowFPS" is 1
/// it shows the real frame rate (the renderer's smoothed real frame time), refreshed
/// `refreshInterval` real seconds apart; otherwise its text is empty. Reads the preference at each
/// refresh, so a change in the settings shows within one interval. Update; no allocation.
class FPSDisplay : public Behaviour {
    LK_BEHAVIOUR(FPSDisplay)
public:
    Ref<Text> label;
    float refreshInterval = 0.5f;
    int shownRate = 0;

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void Refresh();
    float sinceRefresh_ = 0;
};

}  // namespace lk
