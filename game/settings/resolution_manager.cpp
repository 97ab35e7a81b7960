/*
 * Applies the stored or default resolution option when created and leaves the scaling itself to
 * the ResolutionData service.
 */
#include "game/settings/resolution_manager.h"

#include "engine/render.h"
#include "game/settings/resolution_data.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ResolutionManager)

void ResolutionManager::Reflect(FieldVisitor& v) {
    v.Editor("resolutions", resolutions);
    v.Editor("saveKey", saveKey);
    v.State("renderWidth", renderWidth);
    v.State("renderHeight", renderHeight);
}

void ResolutionManager::Awake() {
    // Has to come first: the default option and the scaling below both use the recorded native
    // size.
    GetWorld().GetService<ResolutionData>().RecordBase(GetWorld().GetScreen());
    PreferenceStore& prefs = GetWorld().Preferences();
    const int option = prefs.GetInt(saveKey, GetDefaultOptionBasedOnResolution());
    // An option that cannot be applied is not written back either.
    if (GetWorld().GetService<ResolutionData>().ApplyResolution(GetWorld(), resolutions, option)) {
        prefs.SetInt(saveKey, option);
        prefs.RequestSave();
    }
    // Read back from Graphics after the attempt, so the fields hold the size in use even when the
    // option was refused.
    const Graphics& graphics = GetWorld().GetService<Graphics>();
    renderWidth = graphics.RenderWidth();
    renderHeight = graphics.RenderHeight();
}

// Changes the render size only; unlike Awake, it does not write the option to the preferences.
void ResolutionManager::ApplyResolution(int option) {
    GetWorld().GetService<ResolutionData>().ApplyResolution(GetWorld(), resolutions, option);
}

int ResolutionManager::GetDefaultOptionBasedOnResolution() const {
    return GetWorld().GetService<ResolutionData>().GetDefaultOptionBasedOnResolution();
}

}  // namespace lk
