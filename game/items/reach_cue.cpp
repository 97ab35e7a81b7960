/*
 * Sets the opacity of a centre-screen image from one ray cast per frame. Start prepares the view
 * mask and the mode's permission, then applies the stored choice through SetCueOn, the same path a
 * later change takes. Show records the result in isShown, which decides whether Update does any
 * work.
 */
#include "game/items/reach_cue.h"

#include "engine/render.h"
#include "game/common/game_mode.h"
#include "game/items/layer_names.h"
#include "game/items/object_highlight.h"
#include "game/items/player_interaction.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ReachCue)

void ReachCue::Reflect(FieldVisitor& v) {
    v.Editor("cueImage", cueImage);
    v.Editor("highlight", highlight);
    v.Editor("playerInteraction", playerInteraction);
    v.Editor("ignoredLayers", ignoredLayers);
    v.Editor("dimAlpha", dimAlpha);
    v.Editor("brightAlpha", brightAlpha);
    v.State("isShown", isShown);
    v.State("isInReach", isInReach);
}

void ReachCue::Start() {
    if (!cueImage || !highlight || !playerInteraction) {
        Log::Error("ReachCue: cueImage, highlight and playerInteraction must be assigned.");
        // Leaves modeAllows_ false, so a later SetCueOn(true) cannot show the cue and Update does
        // not reach the unassigned references.
        return;
    }
    // Inverted, because the list names the layers to look through.
    viewMask_ = ~MaskFromLayerNames(GetWorld(), ignoredLayers, "ReachCue", "ignoredLayers");
    modeAllows_ = ObjectHighlight::ModeAllowsHints(GetStoredGameMode(GetWorld().Preferences()));
    SetCueOn(GetWorld().Preferences().GetInt(kPreferenceKey, 0) != 0);
}

void ReachCue::SetCueOn(bool on) {
    Show(on && modeAllows_ && cueImage);
}

void ReachCue::Show(bool shown) {
    isShown = shown;
    if (cueImage)
        cueImage->Object().SetActive(shown);
}

bool ReachCue::Reaches(const Ray& ray, float reach) {
    RaycastHit hit;
    // Triggers count as hits too, so one in front of an interactive object hides it unless its
    // layer is ignored.
    if (!GetWorld().GetService<Physics>().Raycast(ray, reach, hit, viewMask_,
                                                  QueryTriggerInteraction::Include))
        return false;
    for (const Ref<SceneObject>& object : highlight->interactiveObjects)
        if (object && hit.object->IsChildOf(*object))
            return true;
    return false;
}

void ReachCue::Update() {
    if (!isShown)
        return;
    const Camera* camera = Camera::Main(GetWorld());
    if (!camera)
        return;
    const Screen& screen = GetWorld().GetScreen();
    const CameraRay view = camera->ScreenPointToRay({screen.width * 0.5f, screen.height * 0.5f});
    isInReach = Reaches({view.origin, view.direction}, playerInteraction->defaultPickupDistance);
    // Only alpha changes; the image keeps its own red, green and blue.
    Color tint = cueImage->color;
    tint.a = isInReach ? brightAlpha : dimAlpha;
    cueImage->color = tint;
}

}  // namespace lk
