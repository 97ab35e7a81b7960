// The safe's fields, its start (the draw, the letter, the interface it owns), the pause and
// language signals, and the calls other parts of the game make on it.
#include "game/puzzles/code_safe.h"

#include "game/flow/pause_manager.h"
#include "game/items/item_in_hand.h"
#include "game/items/layer_names.h"
#include "game/items/scene_instance.h"
#include "game/player/footstep_sound.h"
#include "game/player/player_movement.h"
#include "game/settings/localization_manager.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(SafeInteraction)

void SafeInteraction::Reflect(FieldVisitor& v) {
    v.State("isPaused", isPaused);
    v.Editor("interactionDistance", interactionDistance);
    v.Editor("cameraTargetPosition", cameraTargetPosition);
    v.Editor("cameraMoveSpeed", cameraMoveSpeed);
    v.Editor("uiElements", uiElements);
    v.Editor("mainCamera", mainCamera);
    v.Editor("playerMovementScript", playerMovementScript);
    v.Editor("exitButton", exitButton);
    v.Editor("ignoreLayers", ignoreLayers);
    v.Editor("exceptionUIObjects", exceptionUIObjects);
    v.Editor("targetFieldOfView", targetFieldOfView);
    v.Editor("exitButtonSound", exitButtonSound);
    v.Editor("dialTurnSound", dialTurnSound);
    v.Editor("dialTransform", dialTransform);
    v.Editor("dialRotateSpeed", dialRotateSpeed);
    v.Editor("numberUIObjects", numberUIObjects);
    v.Editor("openSafeUIObject", openSafeUIObject);
    v.Editor("registerNumberSound", registerNumberSound);
    v.Editor("incorrectCodeUIObject", incorrectCodeUIObject);
    v.Editor("safeOpenSound", safeOpenSound);
    v.Editor("alarmSound", alarmSound);
    v.Editor("safeDoorAnimator", safeDoorAnimator);
    v.Editor("safeBoxCollider", safeBoxCollider);
    v.Editor("smokeParticleEffect", smokeParticleEffect);
    v.Editor("noteText", noteText);
    v.Editor("letterOpeningEn", letterOpeningEn);
    v.Editor("letterOpeningRu", letterOpeningRu);
    v.Editor("letterClosingEn", letterClosingEn);
    v.Editor("letterClosingRu", letterClosingRu);
    v.Editor("itemInHand", itemInHand);
    v.Editor("hintUIObject", hintUIObject);
    v.Editor("hintAnimator", hintAnimator);
    v.Editor("joystick", joystick);
    v.State("savedCameraPosition", savedCameraPosition);
    v.State("savedCameraRotation", savedCameraRotation);
    v.State("savedFieldOfView", savedFieldOfView);
    v.State("isInteracting", isInteracting);
    v.State("isTransitioning", isTransitioning);
    v.State("isDialRegistered", isDialRegistered);
    v.State("audioSource", audioSource);
    v.State("isExitButtonPressed", isExitButtonPressed);
    v.State("currentDialIndex", currentDialIndex);
    v.State("lastDirectionWasClockwise", lastDirectionWasClockwise);
    // The two tables run in parallel: dialAngles[i] is the angle that belongs to dialNumbers[i].
    // Awake checks that their lengths agree.
    v.Editor("dialNumbers", dialNumbers);
    v.Editor("dialAngles", dialAngles);
    v.State("correctPassword", correctPassword);
    v.State("enteredCode", enteredCode);
    v.State("incorrectAttempts", incorrectAttempts);
    v.State("alarmTriggered", alarmTriggered);
    v.State("hintShown", hintShown);
    v.State("isOpened", isOpened);
    v.State("footstepSound", footstepSound);
}

void SafeInteraction::Awake() {
    // When the claim fails, the rest of Awake is skipped, so this object gets neither a ray mask
    // nor the check of its dial tables.
    if (!ClaimInstance(Instance, *this))
        return;
    // The list names the layers to leave out, hence the inversion: rays cast with this mask can
    // hit every layer except those.
    rayMask_ = ~MaskFromLayerNames(GetWorld(), ignoreLayers, "SafeInteraction", "ignoreLayers");
    interfaceHits_.reserve(16);
    enteredCode.reserve(4);
    // The dial's tables are read by index everywhere: a short table would read past its end.
    if (dialNumbers.empty() || dialAngles.size() != dialNumbers.size()) {
        Log::Error(
            Format("SafeInteraction on '{0}': dialNumbers and dialAngles must be of one length; the "
                   "ten-number dial is used",
                   Object().Path()));
        // Ten numbers share the full turn, 360 / 10 = 36 degrees apart; index 3, for example, is
        // the number 30 at 108 degrees. Both tables are replaced together so that they stay in
        // step.
        dialNumbers = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
        dialAngles = {0, 36, 72, 108, 144, 180, 216, 252, 288, 324};
    }
}

void SafeInteraction::Start() {
    footstepSound = GetWorld().FindObjectOfType<FootstepSound>();
    // The draw has to come before UpdateNoteText below, which writes the numbers into the letter.
    // It also relies on Awake having left dialNumbers non-empty.
    GenerateRandomPassword();
    // This subscription lasts from here until OnDestroy, unlike the pause signals, which follow
    // the enabled state. The letter therefore follows a language change even while the safe is
    // switched off.
    if (LocalizationManager::Instance)
        LocalizationManager::Instance->OnLanguageChanged.Subscribe(this, &SafeInteraction::OnLanguageChanged);
    UpdateNoteText();
    // A camera assigned in the editor wins; the main camera is only the fallback.
    if (!mainCamera)
        mainCamera = Camera::Main(GetWorld());
    if (exitButton) {
        // Hidden until SetExitButtonActive(true) shows it.
        exitButton->Object().SetActive(false);
        // An existing trigger is reused, so handlers it already carries stay beside the two added
        // here.
        auto* trigger = exitButton->GetComponent<EventTrigger>();
        if (!trigger)
            trigger = &exitButton->Object().AddComponent<EventTrigger>();
        trigger->pointerDown.Subscribe(this, &SafeInteraction::OnExitButtonPointerDown);
        trigger->pointerUp.Subscribe(this, &SafeInteraction::OnExitButtonPointerUp);
    }
    // The safe makes its own source at run time; until this line has run, PlayOnce finds none and
    // stays silent.
    audioSource = &Object().AddComponent<AudioSource>();
    audioSource->SetPlayOnAwake(false);
    HideNumberMessages();
    for (const Ref<SceneObject>& message : {openSafeUIObject, incorrectCodeUIObject, hintUIObject})
        if (message)
            message->SetActive(false);
    // Switched off so that the door's animator does not run from the start of the scene.
    if (safeDoorAnimator)
        safeDoorAnimator->SetEnabled(false);
    if (smokeParticleEffect)
        smokeParticleEffect->Stop(true);
}

void SafeInteraction::OnEnable() {
    // Pause signals reach the safe only while it is enabled. OnDisable removes exactly this pair,
    // so switching the safe off and on again does not leave a handler subscribed twice.
    PauseManager::OnPause.Subscribe(this, &SafeInteraction::HandlePause);
    PauseManager::OnResume.Subscribe(this, &SafeInteraction::HandleResume);
}

void SafeInteraction::OnDisable() {
    PauseManager::OnPause.Unsubscribe(this, &SafeInteraction::HandlePause);
    PauseManager::OnResume.Unsubscribe(this, &SafeInteraction::HandleResume);
}

void SafeInteraction::OnDestroy() {
    // The manager may already be gone when the scene is torn down, so it is tested again here
    // rather than assumed from Start.
    if (LocalizationManager::Instance)
        LocalizationManager::Instance->OnLanguageChanged.Unsubscribe(this,
                                                                     &SafeInteraction::OnLanguageChanged);
}

void SafeInteraction::GenerateRandomPassword() {
    // Cleared first, so a repeated call replaces the old code instead of lengthening it.
    correctPassword.clear();
    // Each place is drawn independently from the dial's own numbers, so a number can repeat:
    // 30-30-70 is a possible code. Whatever is drawn can be found on the dial.
    for (int place = 0; place < 3; ++place)
        correctPassword.push_back(
            dialNumbers[size_t(GetWorld().GetRandom().Range(0, int(dialNumbers.size())))]);
    Log::Info("Generated Password: " + PasswordText());
}

std::string SafeInteraction::PasswordText() const {
    std::string text;
    // The dash goes before every number but the first, so {10, 40, 90} becomes "10-40-90", with no
    // dash at either end.
    for (size_t i = 0; i < correctPassword.size(); ++i)
        text += (i ? "-" : "") + std::to_string(correctPassword[i]);
    return text;
}

void SafeInteraction::UpdateNoteText() {
    if (!noteText)
        return;
    // English is the fallback: it is used for any language other than "ru" and also when there is
    // no localization manager.
    const bool russian =
        LocalizationManager::Instance && LocalizationManager::Instance->CurrentLanguage() == "ru";
    // Plain assignment starts the letter afresh, so a language change does not append to the
    // previous text. The code goes between the opening and the closing with nothing added around
    // it, so any spaces or line breaks must be part of those two texts.
    letter_ = russian ? letterOpeningRu : letterOpeningEn;
    letter_ += PasswordText();
    letter_ += russian ? letterClosingRu : letterClosingEn;
    noteText->SetText(letter_);
}

void SafeInteraction::OnLanguageChanged(const std::string&) {
    // The argument is ignored because UpdateNoteText asks the manager for the current language
    // itself.
    UpdateNoteText();
}

void SafeInteraction::SetInteractionEnabled(bool isEnabled) {
    // Switching off must first give the camera back. A glide still on its way in is aborted, while
    // an established interaction goes through the normal return; the else keeps both from being
    // started in one call. Switching on skips both branches and only enables the behaviour.
    if (!isEnabled && glidingIn_)
        AbortGlideToDial();
    else if (!isEnabled && isInteracting)
        ReturnCameraToSavedPosition();  // does nothing when the caller has already started it
    SetEnabled(isEnabled);
}

void SafeInteraction::SetExitButtonActive(bool isActive) {
    if (exitButton)
        exitButton->Object().SetActive(isActive);
}

void SafeInteraction::EndSafeInteraction() {
    // Only the button and the flag are dealt with here; the camera is not moved, so a caller that
    // needs it back must start the return separately.
    SetExitButtonActive(false);
    isInteracting = false;
}

void SafeInteraction::OnExitButtonPointerDown() {
    Log::Info("Exit button pressed down");
    // Only marks the press; the exit itself waits for the release.
    isExitButtonPressed = true;
}

void SafeInteraction::OnExitButtonPointerUp() {
    Log::Info("Exit button released");
    // A release counts only after a press on the button, so a finger that merely lifts there does
    // not end the interaction.
    if (isExitButtonPressed) {
        PlayOnce(exitButtonSound);
        ReturnCameraToSavedPosition();
    }
    // Cleared after every release, so each exit needs a new press.
    isExitButtonPressed = false;
}

void SafeInteraction::PlayOnce(const Asset<AudioClip>& clip) {
    // A sound left unassigned is simply skipped, which lets callers pass their clips without
    // checking them.
    if (clip && audioSource)
        audioSource->PlayOneShot(clip);
}

}  // namespace lk
