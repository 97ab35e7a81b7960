// The view: the look finger, the walking roll, the sprinting head bob, the field of view and the
// highlight camera. Each later write of the camera's rotation within a frame replaces the earlier:
// the sway (Update), then the look and the bob (LateUpdate).
#include <algorithm>
#include <cmath>

#include "engine/render.h"
#include "game/player/player_movement.h"

namespace lk {

namespace {

constexpr float kPitchLimit = 89;
// The frame time at which `sensitivity` means what it says (see Look).
constexpr float kLookFrameTime = 1.0f / 60;
constexpr float kSwaySettleRate = 5;
// The highlight camera is moved only when it has drifted from the main camera by more than these.
constexpr float kSamePositionSquared = 9.9999994e-11f;
constexpr float kSameRotationDot = 0.999999f;

float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

// Touches arrive in the touch space, the render size; a render scale makes its pixels fewer and
// larger, and a swipe across the screen must turn as far at any scale. 1 without a renderer.
float WindowPixelsPerTouchPixel(const World& world) {
    const Graphics* graphics = world.FindService<Graphics>();
    if (!graphics || graphics->RenderWidth() <= 0 || graphics->NativeWidth() <= 0)
        return 1;
    return float(graphics->NativeWidth()) / float(graphics->RenderWidth());
}

}  // namespace

void PlayerMovement::Look(float dt) {
    const Input& input = GetWorld().GetInput();
    // A stick (or a look key) turns at a rate, in game time, so the pause stops it too.
    if (const Vec2 rate = input.LookRate(); rate != Vec2(0)) {
        rotation.y += rate.x * dt;
        rotation.x = std::clamp(rotation.x - rate.y * dt, -kPitchLimit, kPitchLimit);
        SetLookPivot({rotation.x, rotation.y, 0});
    }
    if (input.TouchCount() == 0)
        return;
    // The left third belongs to the joystick and the run controls.
    const float leftThird = float(GetWorld().GetScreen().width / 3);
    // A finger's deltas already add up to the swipe's length, so scaling them by the frame time
    // as well would turn the same swipe twice as far at 30 frames a second as at 60. The turn per
    // pixel is sensitivity × 1/60 s at any frame rate; stopped game time still stops the look.
    const float degreesPerPixel =
        dt > 0 ? sensitivity * kLookFrameTime * WindowPixelsPerTouchPixel(GetWorld()) : 0;
    for (const Touch& touch : input.Touches()) {
        if (touch.phase == TouchPhase::Began && touch.position.x > leftThird)
            activeTouchId = touch.fingerId;
        if (touch.fingerId != activeTouchId)
            continue;
        if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
            rotation.y += touch.deltaPosition.x * degreesPerPixel;
            rotation.x =
                std::clamp(rotation.x - touch.deltaPosition.y * degreesPerPixel, -kPitchLimit, kPitchLimit);
            SetLookPivot({rotation.x, rotation.y, 0});
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
            // Another finger still down does not take over until a new touch begins.
            activeTouchId = -1;
        }
    }
}

void PlayerMovement::SetLookPivot(Vec3 eulerDegrees) {
    if (SceneObject* pivot = lookPivot_.Get())
        pivot->SetLocalEulerAngles(eulerDegrees);
}

// While the joystick rests the roll settles, and so does a look reset by ResetJoystickInput;
// walking snaps the camera to the look angles at once.
void PlayerMovement::ApplyCameraSway(float horizontal, float vertical, float speed) {
    SceneObject* camera = cameraTransform.Get();
    if (!camera)
        return;
    const float dt = GetWorld().GetTime().deltaTime;
    if (horizontal != 0 || vertical != 0) {
        swayTime += dt * swayFrequency * speed;
        camera->SetLocalEulerAngles({rotation.x, rotation.y, swayAmplitude * std::sin(swayTime)});
        return;
    }
    swayTime = 0;
    const Quat level = QuatFromEuler({rotation.x, rotation.y, 0});
    camera->SetLocalRotation(glm::slerp(camera->LocalRotation(), level, Clamp01(kSwaySettleRate * dt)));
}

void PlayerMovement::HeadBob() {
    SceneObject* camera = cameraTransform.Get();
    if (!camera)
        return;
    const float t = float(GetWorld().GetTime().time);
    camera->SetLocalPosition(originalCameraPosition + Vec3(0, std::sin(t * bobbingSpeed) * bobbingAmount, 0));
    camera->SetLocalEulerAngles({rotation.x + std::sin(2 * t * bobbingSpeed) * tiltAngle, rotation.y, 0});
}

void PlayerMovement::EaseFieldOfView(float dt) {
    Camera* camera = mainCamera.Get();
    if (!camera)
        return;
    const float target = isRunning ? runningFOV : normalFOV;
    camera->fieldOfView += (target - camera->fieldOfView) * Clamp01(fovTransitionSpeed * dt);
}

void PlayerMovement::FollowWithHighlightCamera() {
    Camera* highlight = highlightCamera.Get();
    const Camera* main = mainCamera.Get();
    if (!highlight || !main)
        return;
    SceneObject& follower = highlight->Object();
    const SceneObject& leader = main->Object();
    const Vec3 offset = follower.Position() - leader.Position();
    const bool moved = glm::dot(offset, offset) >= kSamePositionSquared;
    const bool turned = glm::dot(follower.Rotation(), leader.Rotation()) <= kSameRotationDot;
    if (!moved && !turned && highlight->fieldOfView == main->fieldOfView)
        return;
    follower.SetPositionAndRotation(leader.Position(), leader.Rotation());
    highlight->fieldOfView = main->fieldOfView;
}

}  // namespace lk
