/*
 * Follows the first touch from press to lift and acts when both land on the same object. On a
 * press, Update casts a ray through ObjectAt and remembers the Switch or PanelDoor it finds; on
 * the lift it casts again and calls Toggle or HandleTouch if the object is unchanged. Forget drops
 * the remembered pair on a new press, a cancelled touch, a pause or a finished tap.
 */
#include "game/puzzles/switch_controller.h"

#include "engine/render.h"
#include "game/common/exception_ui.h"
#include "game/flow/pause_manager.h"
#include "game/items/layer_names.h"
#include "game/puzzles/panel_door.h"
#include "game/puzzles/switch.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(SwitchController)

void SwitchController::Reflect(FieldVisitor& v) {
    v.Editor("ignoreLayers", ignoreLayers);
    v.Editor("interactionDistance", interactionDistance);
    v.Editor("player", player);
    v.Editor("exceptionUIObjects", exceptionUIObjects);
    v.State("currentSwitch", currentSwitch);
    v.State("currentDoor", currentDoor);
}

void SwitchController::Awake() {
    // The named layers are the ones to skip, so their mask is inverted: the ray tests the layers
    // that are not listed.
    rayMask_ = ~MaskFromLayerNames(GetWorld(), ignoreLayers, "SwitchController", "ignoreLayers");
    // Room for the results of the interface test, kept in a member so that later touches reuse the
    // storage.
    interfaceHits_.reserve(16);
}

void SwitchController::Update() {
    Input& input = GetWorld().GetInput();
    // Under the pause menu a tap belongs to the menu; a press made before it is dropped.
    if (PauseManager::IsPaused() || input.TouchCount() == 0) {
        if (PauseManager::IsPaused())
            Forget();
        return;
    }
    const Touch& touch = input.GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        // Starts from nothing, so a press that hits no switch or cover cannot leave an earlier
        // target for its lift.
        Forget();
        if (IsOverException(touch.position))
            return;
        // A press on any control (a HUD or pause button) is the control's, never the panel's.
        if (GetWorld().GetService<Interface>().IsPointerOverInterface(touch.position))
            return;
        SceneObject* pressed = ObjectAt(touch.position);
        if (!pressed)
            return;
        // Either lookup may find nothing; when both do, the lift is ignored by the phase test
        // further down.
        currentSwitch = pressed->GetComponent<Switch>();
        currentDoor = pressed->GetComponent<PanelDoor>();
        return;
    }
    if (touch.phase == TouchPhase::Cancelled) {
        Forget();
        return;
    }
    if (touch.phase != TouchPhase::Ended || (!currentSwitch && !currentDoor))
        return;
    if (IsOverException(touch.position))
        return;
    SceneObject* released = ObjectAt(touch.position);
    // The object itself is compared, not its kind: a press on one switch that slides to another
    // before lifting flips neither. The switch is tried first, so an object carrying both
    // components only toggles.
    if (released && currentSwitch && released == &currentSwitch->Object())
        currentSwitch->Toggle();
    else if (released && currentDoor && released == &currentDoor->Object())
        currentDoor->HandleTouch();
    Forget();
}

SceneObject* SwitchController::ObjectAt(Vec2 screenPoint) {
    const Camera* camera = Camera::Main(GetWorld());
    if (!camera)
        return nullptr;
    const CameraRay view = camera->ScreenPointToRay(screenPoint);
    RaycastHit hit;
    if (!GetWorld().GetService<Physics>().Raycast({view.origin, view.direction}, interactionDistance, hit,
                                                  rayMask_))
        return nullptr;
    return hit.object;
}

bool SwitchController::IsOverException(Vec2 screenPoint) {
    if (!IsOverExceptionObject(GetWorld(), screenPoint, exceptionUIObjects, interfaceHits_))
        return false;
    Log::Info("Touched UI exception element, skipping interaction.");
    return true;
}

void SwitchController::Forget() {
    currentSwitch.Reset();
    currentDoor.Reset();
}

}  // namespace lk
