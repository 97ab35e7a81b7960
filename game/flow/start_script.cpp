/*
 * Sets the graphics service's frame-rate target once, when the behaviour starts.
 */
#include "game/flow/start_script.h"

#include "engine/render.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(StartScript)

void StartScript::Start() {
    GetWorld().GetService<Graphics>().targetFrameRate = kTargetFrameRate;
}

}  // namespace lk
