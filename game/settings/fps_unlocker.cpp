/*
 * Copies the screen's refresh rate into the frame-rate target once, so a rate that changes later
 * is not followed, and logs both values.
 */
#include "game/settings/fps_unlocker.h"

#include "engine/render.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(FPSUnlocker)

void FPSUnlocker::Start() {
    Graphics& graphics = GetWorld().GetService<Graphics>();
    graphics.targetFrameRate = graphics.ScreenRefreshRate();
    graphics.vSync = false;
    Log::Info(Format("Screen Refresh Rate: {0}", graphics.ScreenRefreshRate()));
    Log::Info(Format("Application Target Frame Rate: {0}", graphics.targetFrameRate));
}

}  // namespace lk
