/*
 * Matches the canvas scaler's reference resolution to the screen's shape once at the start.
 */
#include "game/settings/dynamic_canvas_scaler.h"

#include "engine/ui.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(DynamicCanvasScaler)

void DynamicCanvasScaler::Start() {
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler) {
        Log::Warning(Format("DynamicCanvasScaler on '{0}': no CanvasScaler", Object().Path()));
        return;
    }
    const Screen& screen = GetWorld().GetScreen();
    // The casts keep the fraction: 1920×1200 gives 1.6, hence 1920×1200, where integer division
    // would give 1.
    const float aspect = float(screen.width) / float(screen.height);
    scaler->referenceResolution = aspect < 1.7777778f ? Vec2{1920, 1920 / aspect} : Vec2{aspect * 1080, 1080};
}

}  // namespace lk
