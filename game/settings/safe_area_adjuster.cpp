/*
 * Works out once, at the start, the anchors that fit a rectangle to the safe area; without a
 * RectTransform it warns and changes nothing.
 */
#include "game/settings/safe_area_adjuster.h"

#include "engine/ui.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(SafeAreaAdjuster)

void SafeAreaAdjuster::Start() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) {
        Log::Warning(Format("SafeAreaAdjuster on '{0}': no RectTransform", Object().Path()));
        return;
    }
    const Screen& screen = GetWorld().GetScreen();
    const auto& safe = screen.safeArea;
    const Vec2 size{float(screen.width), float(screen.height)};
    // On a screen 2000 wide whose safe area starts at x = 100 and is 1800 wide, the anchors run
    // from 0.05 to 0.95.
    rect->anchorMin = Vec2{safe.x / size.x, safe.y / size.y};
    rect->anchorMax = Vec2{(safe.x + safe.width) / size.x, (safe.y + safe.height) / size.y};
}

}  // namespace lk
