// Sprinting: a finger resting in the run panel while the joystick is deflected, for at most
// maxRunTime, then a cooldown; and the indicator shown meanwhile.
#include "game/player/player_movement.h"

namespace lk {

namespace {

constexpr std::string_view kRunVisualState = "RunVisualAnimation";
constexpr float kRunVisualSeconds = 2;
// A sprint that ran out costs 2.5 times its length; one ended early half that.
constexpr float kCooldownPerSecondRun = 2.5f;

}  // namespace

void PlayerMovement::CheckRunArea(float horizontal, float vertical) {
    const float dt = GetWorld().GetTime().deltaTime;
    if (isOnCooldown) {
        cooldownTime -= dt;
        if (cooldownTime <= 0)
            isOnCooldown = false;
        return;
    }
    const Input& input = GetWorld().GetInput();
    if (!inSquatZone && IsAnyTouchInRunPanel(input)) {
        // The latch: a finger in the run panel only sprints once the joystick has been off
        // centre while a finger was there, since the screen was last free of fingers.
        if (!touchStartedOnJoystick)
            touchStartedOnJoystick = horizontal != 0 || vertical != 0;
        if (touchStartedOnJoystick) {
            KeepRunning(dt);
            return;
        }
    }
    if (isRunning) {
        StopRunning();
        Log::Info("Running stopped");
    }
    if (input.TouchCount() == 0)
        touchStartedOnJoystick = false;
}

void PlayerMovement::KeepRunning(float dt) {
    if (!isRunning) {
        StartRunning();
        Log::Info("Running started");
    }
    runDuration += dt;
    if (runDuration > maxRunTime) {
        StopRunning();
        Log::Info("Running stopped");
    }
}

bool PlayerMovement::IsAnyTouchInRunPanel(const Input& input) const {
    for (const Touch& touch : input.Touches())
        if (IsInRunPanel(touch.position))
            return true;
    return false;
}

// The left and bottom edges belong to the panel, the right and top edges do not.
bool PlayerMovement::IsInRunPanel(Vec2 screenPoint) const {
    const RectTransform* panel = runPanel.Get();
    if (!panel)
        return false;
    const ScreenRect& r = panel->WorldRect();
    return screenPoint.x >= r.x && screenPoint.y >= r.y && screenPoint.x < r.x + r.width &&
           screenPoint.y < r.y + r.height;
}

void PlayerMovement::StartRunning() {
    isRunning = true;
    runDuration = 0;
    if (playerAnimator)
        playerAnimator->SetBool("isRunning", true);
    if (cameraTransform)
        originalCameraPosition = cameraTransform->LocalPosition();
    StopAllSequences();
    StartSequence(RunVisualSequence());
}

void PlayerMovement::StopRunning() {
    isRunning = false;
    if (playerAnimator)
        playerAnimator->SetBool("isRunning", false);
    if (cameraTransform)
        cameraTransform->SetLocalPosition(originalCameraPosition);
    StopAllSequences();
    HideRunVisual();
    StartCooldown();
}

void PlayerMovement::StartCooldown() {
    isOnCooldown = true;
    cooldownTime = runDuration * kCooldownPerSecondRun;
    if (runDuration < maxRunTime)
        cooldownTime /= 2;
}

void PlayerMovement::ShowRunVisual() {
    if (!runVisualPanel)
        return;
    runVisualPanel->Object().SetActive(true);
    if (runVisualAnimator)
        runVisualAnimator->Play(kRunVisualState);
}

void PlayerMovement::HideRunVisual() {
    if (runVisualPanel)
        runVisualPanel->Object().SetActive(false);
}

void PlayerMovement::UpdateRunVisual() {
    if (!runVisualPanel)
        return;
    const bool shown = runVisualPanel->Object().ActiveSelf();
    if (isRunning && !shown)
        ShowRunVisual();
    if (!isRunning && shown)
        HideRunVisual();
}

Sequence PlayerMovement::RunVisualSequence() {
    if (!runVisualPanel || runVisualPanel->Object().ActiveSelf())
        co_return;
    ShowRunVisual();
    co_await WaitSeconds(kRunVisualSeconds);
    HideRunVisual();
}

}  // namespace lk
