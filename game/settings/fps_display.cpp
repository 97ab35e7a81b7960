#include "game/settings/fps_display.h"

#include <cmath>
#include <cstdio>

#include "engine/render.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(FPSDisplay)

void FPSDisplay::Reflect(FieldVisitor& v) {
    v.Editor("label", label);
    v.Editor("refreshInterval", refreshInterval);
    v.State("shownRate", shownRate);
}

void FPSDisplay::Start() {
    if (!label)
        label = GetComponent<Text>();
    if (!label)
        Log::Warning(Format("FPSDisplay on '{0}': no text to show the frame rate in", Object().Path()));
    Refresh();
}

void FPSDisplay::Update() {
    // Real time: the counter must go on, and tell the truth, while the game is paused.
    sinceRefresh_ += GetWorld().GetTime().unscaledDeltaTime;
    if (sinceRefresh_ < refreshInterval)
        return;
    sinceRefresh_ = 0;
    Refresh();
}

void FPSDisplay::Refresh() {
    if (!label)
        return;
    if (GetWorld().Preferences().GetInt("ShowFPS", 0) != 1) {
        shownRate = 0;
        label->text.clear();
        return;
    }
    const float frameTime = GetWorld().GetService<Graphics>().SmoothedFrameTime();
    shownRate = frameTime > 0 ? int(std::lround(1.0f / frameTime)) : 0;
    // Short enough for the string's own buffer: the text is replaced without allocating.
    std::array<char, 16> digits{};
    std::snprintf(digits.data(), digits.size(), "FPS: %d", shownRate);
    if (label->text != digits.data())
        label->text.assign(digits.data());
}

}  // namespace lk
