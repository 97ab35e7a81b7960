#include "game/flow/intro_controller.h"

#include <algorithm>
#include <cmath>

#include "game/common/tags.h"
#include "game/enemy/enemy_patrol.h"
#include "game/player/player_movement.h"
#include "game/settings/localization_manager.h"

namespace lk {

namespace {

constexpr float kTypingSeconds = 17;   // the whole epigraph, whatever its length
constexpr float kFadeSeconds = 2;      // the text's fade, then the backdrop's
constexpr float kControlDelay = 3.8f;  // from the stand-up's start to the player's control
constexpr float kLookDegrees = 15;     // the turn that completes the tutorial's first step
constexpr float kStepPause = 2;        // after each tutorial step
constexpr float kEncouragementSeconds = 5;
constexpr float kAfterEncouragement = 4;
constexpr float kStairsHintSeconds = 9;
constexpr size_t kJoystickIndex = 4;
constexpr std::string_view kTutorialCompleted = "TutorialCompleted";

// Bytes of the UTF-8 character that starts with `lead`; the epigraphs are Russian as well.
size_t CharacterBytes(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

size_t CountCharacters(std::string_view text) {
    size_t n = 0;
    for (size_t at = 0; at < text.size(); at += CharacterBytes(static_cast<unsigned char>(text[at])))
        ++n;
    return n;
}

void SetOpacity(Graphic* graphic, Color colour, float alpha) {
    if (!graphic)
        return;
    colour.a = alpha;
    graphic->color = colour;
}

}  // namespace

LK_REGISTER_BEHAVIOUR(IntroController)

void IntroController::Reflect(FieldVisitor& v) {
    v.Editor("introText", introText);
    v.Editor("fullTextRus", fullTextRus);
    v.Editor("fullTextEng", fullTextEng);
    v.State("fullText", fullText);
    v.State("currentText", currentText);
    v.Editor("textSoundClip", textSoundClip);
    v.Editor("standUpSoundClip", standUpSoundClip);
    v.Editor("skipSoundClip", skipSoundClip);
    v.Editor("uiObjectsToDisable", uiObjectsToDisable);
    v.State("playerAnimator", playerAnimator);
    v.State("canvasImage", canvasImage);
    v.Editor("standUpTrigger", standUpTrigger);
    v.State("playerMovement", playerMovement);
    v.Editor("skipButton", skipButton);
    v.Editor("skipButtonDelay", skipButtonDelay);
    v.State("isSkipped", isSkipped);
    v.State("isAdClosed", isAdClosed);
    v.Editor("rotationPanel", rotationPanel);
    v.Editor("rotationText", rotationText);
    v.Editor("rotationTextEng", rotationTextEng);
    v.Editor("sprintPanel", sprintPanel);
    v.Editor("sprintText", sprintText);
    v.Editor("sprintTextEng", sprintTextEng);
    v.Editor("joystickText", joystickText);
    v.Editor("joystickTextEng", joystickTextEng);
    v.Editor("encouragementText", encouragementText);
    v.Editor("encouragementTextEng", encouragementTextEng);
    v.Editor("stairsInfoText", stairsInfoText);
    v.Editor("stairsInfoTextEng", stairsInfoTextEng);
    v.State("handedOver", handedOver_);
}

void IntroController::Awake() {
    FindPlayer();
    for (const Ref<SceneObject>& element : uiObjectsToDisable)
        SetShown(element.Get(), false);
    canvasImage = GetComponent<Image>();
    if (!canvasImage)
        Log::Error("IntroController: no Image on the intro canvas for the backdrop");
    HoldEnemy();
    if (skipButton) {
        SetShown(&skipButton->Object(), false);
        skipButton->onClick.Subscribe(this, &IntroController::SkipIntro);
    }
    if (skipSoundClip) {
        skipAudioSource = &Object().AddComponent<AudioSource>();
        skipAudioSource->SetPlayOnAwake(false);
        skipAudioSource->SetClip(skipSoundClip);
    }
    SetIntroText();
    adSite_.emplace(*this, kIntroAdSite, AdSiteFlags{isAdClosed, nullptr, {}});
    adSite_->SubscribeToAdEvents();
    StartSequence(adSite_->RunGate(
        {.first = {}, .closing = [this] { StartIntro(); }, .notReady = [this] { StartIntro(); }}));
}

// An intro removed before it handed over (a scripted run, a test that starts in play) must not
// leave the player frozen, the interface hidden or the enemy held.
void IntroController::OnDestroy() {
    if (!handedOver_) {
        if (playerMovement && !playerMovement->Enabled())
            HandOverToPlayer();
        ShowInterface();
    }
    if (adSite_)
        adSite_->UnsubscribeFromAdEvents();
    if (skipButton)
        skipButton->onClick.Unsubscribe(this, &IntroController::SkipIntro);
}

void IntroController::FindPlayer() {
    SceneObject* player = GetWorld().FindWithTag(tags::kPlayer);
    if (!player) {
        Log::Error("IntroController: no object tagged \"Player\"");
        return;
    }
    playerMovement = player->GetComponent<PlayerMovement>();
    if (playerMovement)
        playerMovement->SetEnabled(false);
    else
        Log::Error("IntroController: the player has no PlayerMovement");
    playerAnimator = player->GetComponent<Animator>();
    if (playerAnimator)
        playerAnimator->SetEnabled(false);
    else
        Log::Error("IntroController: the player has no Animator for the stand-up");
}

// The enemy waits, switched off before his start, until the player can move: a player who
// cannot yet stand up must not be found and knocked out. Only an enemy the intro switched off is
// switched on again.
void IntroController::HoldEnemy() {
    SceneObject* enemy = GetWorld().FindWithTag(tags::kEnemy);
    EnemyPatrol* patrol = enemy ? enemy->GetComponent<EnemyPatrol>() : nullptr;
    if (!patrol || !patrol->Enabled())
        return;
    patrol->SetEnabled(false);
    heldEnemy_ = patrol;
}

void IntroController::HandOverToPlayer() {
    if (playerMovement)
        playerMovement->SetEnabled(true);
    if (playerAnimator)
        playerAnimator->SetEnabled(false);
    Log::Info("Intro: the player has control.");
}

bool IntroController::IsEnglish() const {
    const LocalizationManager* manager = LocalizationManager::Instance.Get();
    return manager && manager->CurrentLanguage() == "en";
}

void IntroController::SetIntroText() {
    fullText = IsEnglish() ? fullTextEng : fullTextRus;
}

void IntroController::StartIntro() {
    if (typingStarted_)
        return;
    typingStarted_ = true;
    Log::Info("Запуск показа текста...");
    showTextRoutine = StartSequence(ShowText());
    showSkipButtonRoutine = StartSequence(ShowSkipButtonAfterDelay(skipButtonDelay));
}

Sequence IntroController::ShowText() {
    currentText.clear();
    currentText.reserve(fullText.size());
    if (introText)
        introText->SetText("");
    PlayAudioClip(textSoundClip);
    // Each character is due at its share of the 17 s from the start, so the frames' rounding
    // never adds up: the text ends within a frame of 17 s at any frame rate.
    const size_t characters = CountCharacters(fullText);
    const float perCharacter = characters > 0 ? kTypingSeconds / float(characters) : 0;
    const double start = GetWorld().GetTime().time;
    size_t typed = 0;
    for (size_t at = 0; at < fullText.size();) {
        const size_t bytes =
            std::min(CharacterBytes(static_cast<unsigned char>(fullText[at])), fullText.size() - at);
        currentText.append(fullText, at, bytes);
        at += bytes;
        ++typed;
        if (introText)
            introText->SetText(currentText);
        const double due = start + double(typed) * perCharacter;
        while (GetWorld().GetTime().time < due)
            co_await NextFrame();
    }
    StopAndRemoveAudio();
    fadeOutTextRoutine = StartSequence(FadeOutText());
}

Sequence IntroController::ShowSkipButtonAfterDelay(float delay) {
    co_await WaitSeconds(delay);
    if (skipButton && !isSkipped)
        SetShown(&skipButton->Object(), true);
}

Sequence IntroController::FadeOutText() {
    const Color colour = introText ? introText->color : Color{};
    const double start = GetWorld().GetTime().time;
    for (;;) {
        const float t = float(GetWorld().GetTime().time - start);
        if (t >= kFadeSeconds)
            break;
        SetOpacity(introText.Get(), colour, 1 - std::min(t / kFadeSeconds, 1.0f));
        co_await NextFrame();
    }
    SetOpacity(introText.Get(), colour, 0);
    fadeOutCanvasRoutine = StartSequence(FadeOutCanvas());
}

Sequence IntroController::FadeOutCanvas() {
    ActivatePlayerAnimation();
    const Color colour = canvasImage ? canvasImage->color : Color{};
    const double start = GetWorld().GetTime().time;
    for (;;) {
        const float t = float(GetWorld().GetTime().time - start);
        if (t >= kFadeSeconds)
            break;
        SetOpacity(canvasImage.Get(), colour, 1 - std::min(t / kFadeSeconds, 1.0f));
        co_await NextFrame();
    }
    SetOpacity(canvasImage.Get(), colour, 0);
    // An invisible backdrop must not swallow the touches meant for the game's controls.
    if (canvasImage)
        canvasImage->raycastTarget = false;
}

void IntroController::PlayAudioClip(const Asset<AudioClip>& clip) {
    AudioSource& source = Object().AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    tempAudioSource = &source;
    if (!clip)
        return;
    source.SetClip(clip);
    source.Play();
}

void IntroController::StopAndRemoveAudio() {
    if (AudioSource* source = tempAudioSource.Get()) {
        source->Stop();
        GetWorld().Destroy(*source);
    }
    tempAudioSource = nullptr;
}

void IntroController::ActivatePlayerAnimation() {
    standUpStarted_ = true;
    if (skipButton)
        SetShown(&skipButton->Object(), false);
    PlayAudioClip(standUpSoundClip);
    if (playerAnimator) {
        playerAnimator->SetEnabled(true);
        playerAnimator->SetTrigger(standUpTrigger);
    }
    StartSequence(EnableUIAfterAnimation());
}

void IntroController::ResetAnimatorState() {
    if (playerAnimator)
        playerAnimator->ResetTrigger(standUpTrigger);
}

void IntroController::SkipIntro() {
    // Once the body stands up the intro is past skipping: a second stand-up would hand over twice.
    if (isSkipped || standUpStarted_)
        return;
    isSkipped = true;
    if (skipAudioSource)
        skipAudioSource->Play();
    if (skipButton)
        SetShown(&skipButton->Object(), false);
    StopSequence(showTextRoutine);
    StopSequence(fadeOutTextRoutine);
    StopSequence(fadeOutCanvasRoutine);
    StopSequence(showSkipButtonRoutine);
    StopAndRemoveAudio();
    currentText = fullText;
    if (introText) {
        introText->SetText(fullText);
        introText->color.a = 1;  // a skip during the fade starts it again from full opacity
    }
    fadeOutTextRoutine = StartSequence(FadeOutText());
}

Sequence IntroController::EnableUIAfterAnimation() {
    co_await WaitSeconds(kControlDelay);
    HandOverToPlayer();
    PreferenceStore& prefs = GetWorld().Preferences();
    if (prefs.GetInt(kTutorialCompleted, 0) == 0) {
        co_await RunTutorial();
        prefs.SetInt(kTutorialCompleted, 1);
        prefs.Save();
    } else {
        ShowInterface();
    }
    ResetAnimatorState();
}

SceneObject* IntroController::InLanguage(const Ref<SceneObject>& russian,
                                         const Ref<SceneObject>& english) const {
    return IsEnglish() ? english.Get() : russian.Get();
}

// Checked before it is read: a shorter list has no joystick to show, and the steps that need it
// are skipped.
SceneObject* IntroController::Joystick() const {
    if (uiObjectsToDisable.size() > kJoystickIndex)
        return uiObjectsToDisable[kJoystickIndex].Get();
    return nullptr;
}

Animator* IntroController::AnimatorOf(SceneObject* object) const {
    return object ? object->GetComponent<Animator>() : nullptr;
}

void IntroController::SetShown(SceneObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

// The enemy goes with the whole interface: in a first game the tutorial shows the joystick and
// the run panel only step by step, and a player who cannot yet walk away must not be found.
void IntroController::ShowInterface() {
    for (const Ref<SceneObject>& element : uiObjectsToDisable)
        SetShown(element.Get(), true);
    if (EnemyPatrol* enemy = heldEnemy_.Get()) {
        enemy->SetEnabled(true);
        Log::Info("Intro: the enemy is let go.");
    }
    heldEnemy_ = nullptr;
    handedOver_ = true;
}

Sequence IntroController::RunTutorial() {
    if (!LocalizationManager::Instance)
        Log::Warning("IntroController: no LocalizationManager; the tutorial speaks Russian");
    if (!Joystick())
        Log::Error(Format("IntroController: uiObjectsToDisable has {0} entries; the joystick is the fifth",
                          uiObjectsToDisable.size()));

    // Looking around: a turn of 15 degrees either way from where the view pointed.
    SceneObject* lookText = InLanguage(rotationText, rotationTextEng);
    SetShown(rotationPanel.Get(), true);
    SetShown(lookText, true);
    if (Animator* panel = AnimatorOf(rotationPanel.Get()))
        panel->SetTrigger("White");
    const float startYaw = playerMovement ? playerMovement->rotation.y : 0;
    while (playerMovement && std::abs(playerMovement->rotation.y - startYaw) < kLookDegrees)
        co_await NextFrame();
    if (Animator* panel = AnimatorOf(rotationPanel.Get()))
        panel->SetTrigger("Green");
    co_await WaitSeconds(kStepPause);

    // Walking, with the joystick.
    SetShown(rotationPanel.Get(), false);
    SetShown(lookText, false);
    SceneObject* joystick = Joystick();
    SceneObject* walkText = InLanguage(joystickText, joystickTextEng);
    SetShown(joystick, true);
    SetShown(walkText, true);
    if (Animator* hint = AnimatorOf(joystick))
        hint->SetEnabled(true);
    while (playerMovement && !playerMovement->isWalking)
        co_await NextFrame();
    co_await WaitSeconds(kStepPause);

    // Running, in the run panel.
    SetShown(walkText, false);
    if (Animator* hint = AnimatorOf(joystick)) {
        hint->Play("Idle", -1, 0);
        hint->Evaluate(0);
        hint->SetEnabled(false);
    }
    SceneObject* runText = InLanguage(sprintText, sprintTextEng);
    SetShown(sprintPanel.Get(), true);
    SetShown(runText, true);
    while (playerMovement && !playerMovement->isRunning)
        co_await NextFrame();
    co_await WaitSeconds(kStepPause);

    // The whole interface, a word of encouragement, and where to go.
    SetShown(sprintPanel.Get(), false);
    SetShown(runText, false);
    ShowInterface();
    co_await ShowTutorialTextFor(InLanguage(encouragementText, encouragementTextEng), kEncouragementSeconds);
    co_await WaitSeconds(kAfterEncouragement);
    co_await ShowTutorialTextFor(InLanguage(stairsInfoText, stairsInfoTextEng), kStairsHintSeconds);
}

Sequence IntroController::ShowTutorialTextFor(SceneObject* text, float seconds) {
    Ref<SceneObject> shown = text;
    SetShown(shown.Get(), true);
    co_await WaitSeconds(seconds);
    SetShown(shown.Get(), false);
}

}  // namespace lk
