// The dial's steps, the numbers entered, the comparison of the code, the opening, the alarm and the
// hint, each with its message and sound.
#include <cmath>

#include "game/enemy/alarm_manager.h"
#include "game/puzzles/code_safe.h"

namespace lk {

namespace {
constexpr float kMessageSeconds = 2;
constexpr float kOpeningDelaySeconds = 0.5f;
constexpr float kSmokeDelaySeconds = 1;
constexpr float kSmokeSeconds = 1.5f;
constexpr float kAlarmSeconds = 5.6f;
constexpr float kHintSeconds = 2.5f;
constexpr int kAttemptsBeforeAlarm = 3;
}  // namespace

void SafeInteraction::RotateDialClockwise() {
    // The modulo wraps the last position to the first: with ten numbers, index 9 steps to 0.
    currentDialIndex = (currentDialIndex + 1) % int(dialNumbers.size());
    lastDirectionWasClockwise = true;
    PlayOnce(dialTurnSound);
    RotateDialToAngle(dialAngles[size_t(currentDialIndex)]);
}

void SafeInteraction::RotateDialCounterClockwise() {
    const int count = int(dialNumbers.size());
    // Adding count before taking one away keeps the left side of the modulo from going negative:
    // from index 0, (0 + 10 - 1) % 10 gives 9.
    currentDialIndex = (currentDialIndex + count - 1) % count;
    lastDirectionWasClockwise = false;
    PlayOnce(dialTurnSound);
    RotateDialToAngle(dialAngles[size_t(currentDialIndex)]);
}

// A new step takes over from wherever the dial stands, so quick taps blend into one turn that ends
// on the last step's angle. Advanced per frame rather than as a sequence: turning allocates nothing.
void SafeInteraction::RotateDialToAngle(float targetAngle) {
    if (!dialTransform)
        return;
    dialTurnFrom_ = dialTransform->EulerAngles().z;
    dialTurnTo_ = targetAngle;
    dialTurnElapsed_ = 0;
    dialTurning_ = true;
    // Zero time leaves the dial where it stands, unless dialRotateSpeed is 0: then the turn lands
    // on its target within this call.
    AdvanceDialTurn(0);
}

void SafeInteraction::AdvanceDialTurn(float dt) {
    if (!dialTurning_)
        return;
    if (!dialTransform) {
        dialTurning_ = false;
        return;
    }
    const Vec3 euler = dialTransform->EulerAngles();
    // Tested before the division below, so a dialRotateSpeed of 0 never divides. It also writes
    // the exact target, whatever the last frame's blend had reached.
    if (dialTurnElapsed_ >= dialRotateSpeed) {
        dialTransform->SetEulerAngles({euler.x, euler.y, dialTurnTo_});
        dialTurning_ = false;
        return;
    }
    // The signed difference the short way round: reduced to 0..360, then above 180 less 360.
    float d = std::fmod(dialTurnTo_ - dialTurnFrom_, 360.0f);
    // fmod keeps the sign of the difference. From 324 to 0 it gives -324, which becomes 36, one
    // step forward; from 0 to 324 it gives 324, which the next test turns into -36.
    if (d < 0)
        d += 360;
    if (d > 180)
        d -= 360;
    const float t = std::clamp(dialTurnElapsed_ / dialRotateSpeed, 0.0f, 1.0f);
    dialTransform->SetEulerAngles({euler.x, euler.y, dialTurnFrom_ + d * t});
    dialTurnElapsed_ += dt;
}

int SafeInteraction::NumberUnderDial() const {
    const int count = int(dialNumbers.size());
    // The numbers run against the index: at index 1 the entry is (10 - 1) % 10 = 9, the number 90.
    // The modulo brings index 0 back to entry 0 instead of one past the end.
    return dialNumbers[size_t((count - currentDialIndex) % count)];
}

void SafeInteraction::RegisterDialNumber() {
    const int number = NumberUnderDial();
    enteredCode.push_back(number);
    Log::Info(Format("Selected number: {0}", number));
    PlayOnce(registerNumberSound);
    StopSequence(messageRoutine_);
    // With a combination of three, the first two numbers are announced; the third leaves the
    // screen to the result that CheckCode shows.
    if (enteredCode.size() < correctPassword.size())
        ShowMessage(number);
    else
        HideNumberMessages();  // whatever the result, no number is left announced
    isDialRegistered = true;
    if (enteredCode.size() == correctPassword.size())
        CheckCode();
}

void SafeInteraction::ShowMessage(int number) {
    const int index = number / 10;
    if (index < 0 || size_t(index) >= numberUIObjects.size())
        return;
    messageRoutine_ = StartSequence(NumberMessage(index));
}

Sequence SafeInteraction::NumberMessage(int index) {
    // A newer number stops the earlier sequence before it can hide its own message, so whatever it
    // left showing is cleared here.
    HideNumberMessages();
    Ref<SceneObject> message = numberUIObjects[size_t(index)];
    if (message)
        message->SetActive(true);
    co_await WaitSeconds(kMessageSeconds);
    // Tested again because the object may have been destroyed during the wait.
    if (message)
        message->SetActive(false);
}

void SafeInteraction::HideNumberMessages() {
    for (const Ref<SceneObject>& message : numberUIObjects)
        if (message)
            message->SetActive(false);
}

void SafeInteraction::CheckCode() {
    if (isOpened)
        return;
    // The vectors must match in order as well as in content: 30-70-0 does not pass for 70-30-0.
    if (enteredCode != correctPassword) {
        Log::Info("Incorrect code");
        // Emptied after either result, since RegisterDialNumber calls for the check only when the
        // sizes are equal; leftovers would upset the next attempt's count.
        enteredCode.clear();
        ++incorrectAttempts;
        if (incorrectAttempts >= kAttemptsBeforeAlarm)
            TriggerAlarm();
        else
            ShowIncorrectCodeMessage();
        return;
    }
    Log::Info("Safe opened!");
    enteredCode.clear();
    OpenSafe();
}

void SafeInteraction::ShowIncorrectCodeMessage() {
    // A stopped sequence no longer hides its message, so the numbers and the opening message are
    // switched off by hand below. The incorrect-code message simply starts its two seconds afresh.
    StopSequence(messageRoutine_);
    StopSequence(incorrectCodeRoutine_);
    StopSequence(openSafeRoutine_);
    HideNumberMessages();
    if (openSafeUIObject)
        openSafeUIObject->SetActive(false);
    if (incorrectCodeUIObject)
        incorrectCodeRoutine_ = StartSequence(HideAfter(incorrectCodeUIObject));
}

Sequence SafeInteraction::HideAfter(Ref<SceneObject> message) {
    message->SetActive(true);
    co_await WaitSeconds(kMessageSeconds);
    if (message)
        message->SetActive(false);
}

void SafeInteraction::OpenSafe() {
    // Set before anything is waited for, so CheckCode ignores further codes from here on.
    isOpened = true;
    if (openSafeUIObject)
        openSafeRoutine_ = StartSequence(HideAfter(openSafeUIObject));
    Log::Info("Opening safe...");
    StartSequence(OpenSafeWithDelay());
    // Runs alongside OpenSafeWithDelay, so the door gets its trigger after 0.5 s whether or not
    // the camera is back.
    ReturnCameraToSavedPosition();
}

Sequence SafeInteraction::OpenSafeWithDelay() {
    co_await WaitSeconds(kOpeningDelaySeconds);
    if (safeDoorAnimator) {
        safeDoorAnimator->SetEnabled(true);
        safeDoorAnimator->SetTrigger("Open");
    }
    if (safeBoxCollider)
        safeBoxCollider->SetEnabled(false);
    PlayOnce(safeOpenSound);
    // The waits add up: smoke starts 1.5 s after the right code and stops at 3 s.
    co_await ShowSmokeEffect();
}

Sequence SafeInteraction::ShowSmokeEffect() {
    co_await WaitSeconds(kSmokeDelaySeconds);
    if (!smokeParticleEffect)
        co_return;
    smokeParticleEffect->Play();
    co_await WaitSeconds(kSmokeSeconds);
    if (smokeParticleEffect)
        smokeParticleEffect->Stop();
}

void SafeInteraction::TriggerAlarm() {
    Log::Info("Alarm triggered!");
    // From here Update drops touches until HandleAlarm clears the flag.
    alarmTriggered = true;
    PlayOnce(alarmSound);
    if (AlarmManager::Instance)
        AlarmManager::Instance->TriggerAlarm(AlarmSource::Safe);
    StartSequence(HandleAlarm());
}

Sequence SafeInteraction::HandleAlarm() {
    // The glide is a sequence of its own, so the 5.6 s already count while the camera returns.
    ReturnCameraToSavedPosition();
    co_await WaitSeconds(kAlarmSeconds);
    if (alarmSound && audioSource)
        audioSource->Stop();
    incorrectAttempts = 0;
    alarmTriggered = false;
}

void SafeInteraction::ShowHint() {
    if (!hintUIObject || !hintAnimator || IsRunning(hintRoutine_))
        return;
    hintRoutine_ = StartSequence(HideHint());
}

Sequence SafeInteraction::HideHint() {
    hintUIObject->SetActive(true);
    if (hintAnimator)
        hintAnimator->Play("HintAnimation");
    co_await WaitSeconds(kHintSeconds);
    if (hintUIObject)
        hintUIObject->SetActive(false);
    // Set only at the end, so HandleDialTap keeps asking for the hint meanwhile; the IsRunning
    // test in ShowHint turns those calls away.
    hintShown = true;
}

}  // namespace lk
