/*
 * Sets one post-processing flag at start from a stored integer.
 */
#include "game/settings/ao_controller.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(AOController)

void AOController::Reflect(FieldVisitor& v) {
    v.State("aoComponent", aoComponent);
}

void AOController::Start() {
    aoComponent = GetComponent<PostProcess>();
    if (!aoComponent) {
        Log::Warning(Format("AOController: no ambient-occlusion effect on '{0}'", Object().Path()));
        return;
    }
    // Only 2 turns the effect off, and 2 is also the default when nothing is stored.
    aoComponent->ambientOcclusion = GetWorld().Preferences().GetInt("GraphicsQuality", 2) != 2;
}

}  // namespace lk
