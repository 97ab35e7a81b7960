// The safe's taps: one on the safe glides the camera to the dial; at the dial, a tap on one half
// of the screen turns the dial and a tap on the other registers the number.
#include <cmath>
#include <limits>
#include <utility>

#include "game/common/exception_ui.h"
#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"
#include "game/puzzles/code_safe.h"

namespace lk {

namespace {
// Equal to within the rounding of the larger value, as a camera's field of view set exactly is.
bool Approximately(float a, float b) {
    const float scale = std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) < std::max(1e-6f * scale, 8 * std::numeric_limits<float>::denorm_min());
}
}  // namespace

void SafeInteraction::Update() {
    AdvanceDialTurn(float(GetWorld().GetTime().deltaTime));
    if (isInteracting || glidingIn_)
        KeepPlayerInterfaceAway();
    Input& input = GetWorld().GetInput();
    if (isPaused || isTransitioning || alarmTriggered || input.TouchCount() == 0) {
        pressedOnSafe_ = false;
        return;
    }
    const Touch& touch = input.GetTouch(0);
    if (isInteracting) {
        if (touch.phase == TouchPhase::Ended)
            HandleDialTap(touch);
        return;
    }
    HandleTapOnSafe(touch);
}

void SafeInteraction::HandleTapOnSafe(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        // A tap is a press and a lift on the safe: a look-drag that ends over it opens nothing,
        // nor does a press that lands on a button.
        pressedOnSafe_ = !GetWorld().GetService<Interface>().IsPointerOverInterface(touch.position) &&
                         HitsSafe(touch.position);
        return;
    }
    if (touch.phase != TouchPhase::Ended)
        return;
    const bool pressed = std::exchange(pressedOnSafe_, false);
    if (!pressed || IsOverExceptionObject(GetWorld(), touch.position, exceptionUIObjects, interfaceHits_) ||
        HoldsDynamite() || !HitsSafe(touch.position))
        return;
    if (!cameraTargetPosition) {
        Log::Warning(Format("SafeInteraction on '{0}': no cameraTargetPosition; the dial cannot be reached",
                            Object().Path()));
        return;
    }
    savedCameraPosition = mainCamera->Object().Position();
    savedCameraRotation = mainCamera->Object().Rotation();
    savedFieldOfView = mainCamera->fieldOfView;
    MoveCamera(cameraTargetPosition->Position(), cameraTargetPosition->Rotation(), targetFieldOfView);
}

void SafeInteraction::HandleDialTap(const Touch& touch) {
    if (mainCamera && !Approximately(mainCamera->fieldOfView, targetFieldOfView))
        return;
    if (!hintShown)
        ShowHint();
    // The exit button, and any other control over the dial view, takes its own taps: leaving the
    // view must not turn the dial or enter a number on the way out.
    if (GetWorld().GetService<Interface>().IsPointerOverInterface(touch.position))
        return;
    const int half = GetWorld().GetScreen().width / 2;
    if (touch.position.x > float(half)) {
        if (!isDialRegistered || lastDirectionWasClockwise)
            RotateDialClockwise();
        else
            RegisterDialNumber();
    } else if (isDialRegistered && lastDirectionWasClockwise) {
        RegisterDialNumber();
    } else {
        RotateDialCounterClockwise();
    }
    isDialRegistered = true;
}

bool SafeInteraction::HitsSafe(Vec2 screenPoint) {
    if (!mainCamera)
        mainCamera = Camera::Main(GetWorld());
    if (!mainCamera)
        return false;
    const CameraRay view = mainCamera->ScreenPointToRay(screenPoint);
    RaycastHit hit;
    return GetWorld().GetService<Physics>().Raycast({view.origin, view.direction}, interactionDistance, hit,
                                                    rayMask_) &&
           hit.object == &Object();
}

bool SafeInteraction::HoldsDynamite() const {
    return itemInHand && itemInHand->HoldsDynamite();
}

// Whoever hides, restores: while the camera is at the dial the playing interface stays hidden and
// the hand locked, whatever a resumed pause menu or another view shows again meanwhile.
void SafeInteraction::KeepPlayerInterfaceAway() {
    for (const Ref<SceneObject>& element : uiElements)
        if (element && element->ActiveSelf())
            element->SetActive(false);
    if (isInteracting && itemInHand && !itemInHand->isInteractionActive)
        itemInHand->SetInteractionActive(true);
}

}  // namespace lk
