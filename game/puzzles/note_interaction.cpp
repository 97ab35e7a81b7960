// A note's taps, its opening and closing with their fades, the pause and the language switch.
#include "game/puzzles/note_interaction.h"

#include <utility>

#include "game/common/exception_ui.h"
#include "game/flow/pause_manager.h"
#include "game/items/dynamite_manager.h"
#include "game/items/inventory_system.h"
#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"
#include "game/player/player_movement.h"
#include "game/settings/localization_manager.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(NoteInteraction)

namespace {
// A language switch runs a fade out and then a fade in, so it takes about twice this time.
constexpr float kFadeSeconds = 0.1f;
constexpr size_t kRayHitCapacity = 16;

// An empty reference is skipped, so callers need no test of their own for an unassigned panel or a
// gap in `uiElementsToHide`.
void Show(const Ref<SceneObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}
}  // namespace

void NoteInteraction::Reflect(FieldVisitor& v) {
    v.Editor("interactionDistance", interactionDistance);
    v.Editor("notePanelRu", notePanelRu);
    v.Editor("notePanelEn", notePanelEn);
    v.Editor("playerMovement", playerMovement);
    v.Editor("uiElementsToHide", uiElementsToHide);
    v.Editor("openSound", openSound);
    v.Editor("closeSound", closeSound);
    v.Editor("noteCanvasGroupRu", noteCanvasGroupRu);
    v.Editor("noteCanvasGroupEn", noteCanvasGroupEn);
    v.Editor("scrollRectRu", scrollRectRu);
    v.Editor("scrollRectEn", scrollRectEn);
    v.Editor("crosshair", crosshair);
    v.Editor("itemInHand", itemInHand);
    v.State("isNoteOpen", isNoteOpen);
    v.State("audioSource", audioSource);
    v.State("mainCamera", mainCamera);
    v.State("isTouchingNote", isTouchingNote);
    v.State("isTouchingOutsideNote", isTouchingOutsideNote);
    v.State("crosshairImage", crosshairImage);
    v.Editor("exceptionUIObjects", exceptionUIObjects);
    v.State("isForceClosing", isForceClosing);
}

void NoteInteraction::Awake() {
    // `hits_` gets its full size, not just capacity, because IsNearestNoteOnRay reads it by index
    // up to the returned count; `interfaceHits_` stays empty with room for 16.
    hits_.resize(kRayHitCapacity);
    interfaceHits_.reserve(16);
}

void NoteInteraction::Start() {
    audioSource = GetComponent<AudioSource>();
    // Both panels start transparent and switched off however the scene was set up, so neither
    // shows until FadeInNotePanel turns one on.
    for (const Ref<CanvasGroup>& group : {noteCanvasGroupRu, noteCanvasGroupEn})
        if (group)
            group->alpha = 0;
    Show(notePanelRu, false);
    Show(notePanelEn, false);
    // Without a camera IsNearestNoteOnRay answers false, so no tap can open the note; the rest of
    // the setup still runs.
    mainCamera = Camera::Main(GetWorld());
    if (!mainCamera)
        Log::Error("Main Camera is not set in the scene.");
    if (crosshair) {
        crosshairImage = crosshair->GetComponent<Image>();
        if (!crosshairImage)
            Log::Error("No Image component found on crosshair.");
    } else {
        Log::Error("Crosshair object is not assigned.");
    }
    if (LocalizationManager::Instance)
        LocalizationManager::Instance->OnLanguageChanged.Subscribe(this, &NoteInteraction::OnLanguageChanged);
    if (itemInHand)
        itemInHand->OnItemChanged.Subscribe(this, &NoteInteraction::UpdateCrosshairState);
}

// Undoes the two subscriptions made in Start, with the same null tests, since the manager or the
// hand may be absent here.
void NoteInteraction::OnDestroy() {
    if (LocalizationManager::Instance)
        LocalizationManager::Instance->OnLanguageChanged.Unsubscribe(this,
                                                                     &NoteInteraction::OnLanguageChanged);
    if (itemInHand)
        itemInHand->OnItemChanged.Unsubscribe(this, &NoteInteraction::UpdateCrosshairState);
}

void NoteInteraction::Update() {
    // CloseForPause clears `isNoteOpen`, so it runs once per pause; the return keeps touches made
    // under the pause away from both handlers.
    if (PauseManager::IsPaused()) {
        if (isNoteOpen)
            CloseForPause();
        return;
    }
    if (interfaceHeldForPause_) {
        interfaceHeldForPause_ = false;
        ShowHiddenInterface();
    }
    Input& input = GetWorld().GetInput();
    if (input.TouchCount() == 0)
        return;
    const Touch& touch = input.GetTouch(0);
    // One handler runs per frame, so the lift that opens the note is not also judged as a closing
    // lift.
    if (isNoteOpen)
        HandleNoteCloseInput(touch);
    else
        HandleNoteOpenInput(touch);
}

// The press only arms `isTouchingNote`; the lift opens the note. The flag is cleared before the
// refusals, so a refused press cannot inherit an earlier one's success, and the ray is cast only
// when the cheaper tests have passed.
void NoteInteraction::HandleNoteOpenInput(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        isTouchingNote = false;
        if (openNote_ ||
            IsOverExceptionObject(GetWorld(), touch.position, exceptionUIObjects, interfaceHits_) ||
            GetWorld().GetService<Interface>().IsPointerOverInterface(touch.position))
            return;
        if (itemInHand && itemInHand->HoldsDynamite())
            return;
        isTouchingNote = IsNearestNoteOnRay(touch.position);
        return;
    }
    if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Cancelled)
        return;
    // The flag is consumed on a cancelled touch too, so it cannot serve a later lift. The ray is
    // cast again because the finger may have slid off the note since the press.
    const bool pressed = std::exchange(isTouchingNote, false);
    if (pressed && touch.phase == TouchPhase::Ended && !openNote_ &&
        !IsOverExceptionObject(GetWorld(), touch.position, exceptionUIObjects, interfaceHits_) &&
        IsNearestNoteOnRay(touch.position))
        OpenNote();
}

// Mirrors the opening: both ends of the tap must lie outside the panel. A drag that starts on the
// text and ends beside it, as when scrolling, leaves the note open.
void NoteInteraction::HandleNoteCloseInput(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        isTouchingOutsideNote = false;
        if (IsOverExceptionObject(GetWorld(), touch.position, exceptionUIObjects, interfaceHits_))
            return;
        isTouchingOutsideNote = IsOutsidePanel(touch.position);
        return;
    }
    if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Cancelled)
        return;
    const bool pressedOutside = std::exchange(isTouchingOutsideNote, false);
    if (pressedOutside && touch.phase == TouchPhase::Ended &&
        !IsOverExceptionObject(GetWorld(), touch.position, exceptionUIObjects, interfaceHits_) &&
        IsOutsidePanel(touch.position))
        CloseNote();
}

// Everything along the ray counts, walls included, so a note shows through what lies on it; but
// of two notes on one ray only the nearer answers.
bool NoteInteraction::IsNearestNoteOnRay(Vec2 screenPoint) {
    if (!mainCamera)
        return false;
    const CameraRay view = mainCamera->ScreenPointToRay(screenPoint);
    const int count = GetWorld().GetService<Physics>().RaycastAll({view.origin, view.direction},
                                                                  interactionDistance, hits_);
    // The first hit carrying a NoteInteraction decides, which relies on the hits coming nearest
    // first. With a wall, note A and note B on the ray, A gets true and B false. Only the hit
    // object itself is asked, so a collider on a child of the note does not count.
    for (int i = 0; i < count; ++i)
        if (hits_[size_t(i)].object->GetComponent<NoteInteraction>())
            return hits_[size_t(i)].object == &Object();
    return false;
}

bool NoteInteraction::IsOutsidePanel(Vec2 screenPoint) const {
    SceneObject* panel = CurrentNotePanel();
    const RectTransform* rect = panel ? panel->GetComponent<RectTransform>() : nullptr;
    // With no panel or no rectangle every point counts as outside, so a tap can still close the
    // note and free the player.
    if (!rect)
        return true;
    // The edges belong to the panel: with x 100 and width 300, a point at x 400 is inside and one
    // at 401 is outside.
    const ScreenRect& r = rect->WorldRect();
    return screenPoint.x < r.x || screenPoint.x > r.x + r.width || screenPoint.y < r.y ||
           screenPoint.y > r.y + r.height;
}

void NoteInteraction::OpenNote() {
    Show(notePanelRu, false);
    Show(notePanelEn, false);
    isNoteOpen = true;
    // Shared by the whole class: other notes refuse presses and lifts until CloseNote resets it.
    openNote_ = this;
    if (playerMovement)
        playerMovement->SetEnabled(false);
    for (const Ref<SceneObject>& element : uiElementsToHide)
        Show(element, false);
    if (itemInHand)
        itemInHand->SetInteractionActive(true);
    // A fade-out from a recent close may still be running; left alone, it would lower the opacity
    // against the new fade and switch the panel off at its end.
    StopSequence(fadeRoutine_);
    fadeRoutine_ = StartSequence(FadeInNotePanel());
    PlayOnce(openSound);
    if (crosshairImage)
        crosshairImage->SetEnabled(false);
    UpdateCrosshairState();
}

void NoteInteraction::CloseNote() {
    if (!isNoteOpen)
        return;
    // Cleared first, so a second call returns at the test above. `openNote_` is released before
    // the fade-out ends, which lets another note open while this panel is still fading.
    isNoteOpen = false;
    if (openNote_.Get() == this)
        openNote_.Reset();
    if (playerMovement)
        playerMovement->SetEnabled(true);
    // Skipped when ForceCloseNote is the caller; movement and the hand are given back in both
    // cases.
    if (!isForceClosing)
        ShowHiddenInterface();
    if (itemInHand)
        itemInHand->SetInteractionActive(false);
    StopSequence(fadeRoutine_);
    HideOtherLanguagePanel();  // a language switch under way may have left it up
    fadeRoutine_ = StartSequence(FadeOutNotePanel());
    PlayOnce(closeSound);
    UpdateCrosshairState();
    // This follows ShowHiddenInterface, which switches on every listed element whatever the hand
    // holds; if the throw button is among them, it is hidden again here unless dynamite is held.
    const bool holdsDynamite = itemInHand && itemInHand->HoldsDynamite();
    if (!holdsDynamite && DynamiteManager::Instance)
        DynamiteManager::Instance->HideThrowButton();
    if (InventorySystem::Instance)
        InventorySystem::Instance->UpdateInventoryUI();
}

void NoteInteraction::ForceCloseNote() {
    if (!isNoteOpen)
        return;
    // CloseNote reads the flag before it returns, so raising it around this one call is enough; a
    // later ordinary close restores the interface again.
    isForceClosing = true;
    CloseNote();
    isForceClosing = false;
}

// A fade in game time stands still under the pause menu, so the pause takes the panel away at
// once; the interface it hid stays hidden under the menu and comes back with the game.
void NoteInteraction::CloseForPause() {
    ForceCloseNote();
    // ForceCloseNote has just started a fade-out. It is stopped, and its end state, opacity 0 and
    // panels off, is set directly below.
    StopSequence(fadeRoutine_);
    for (const Ref<CanvasGroup>& group : {noteCanvasGroupRu, noteCanvasGroupEn})
        if (group)
            group->alpha = 0;
    Show(notePanelRu, false);
    Show(notePanelEn, false);
    interfaceHeldForPause_ = true;
}

// When both references name one shared panel nothing is hidden here, so the fade-out that follows
// still has a visible panel to work on.
void NoteInteraction::HideOtherLanguagePanel() {
    SceneObject* current = CurrentNotePanel();
    for (const Ref<SceneObject>& panel : {notePanelRu, notePanelEn})
        if (panel && panel.Get() != current)
            panel->SetActive(false);
}

void NoteInteraction::ShowHiddenInterface() {
    for (const Ref<SceneObject>& element : uiElementsToHide)
        Show(element, true);
}

// Switched off by a knockout: the note closes, but the interface it hid stays hidden, since the
// knockout has hidden it too and gives it back itself.
void NoteInteraction::SetInteractionEnabled(bool isEnabled) {
    if (!isEnabled)
        ForceCloseNote();
    // Drops a half-made tap, so a lift after the note is switched on again does not complete a
    // press from before.
    isTouchingNote = isTouchingOutsideNote = false;
    SetEnabled(isEnabled);
}

// Also called on each OnItemChanged of the hand. An empty hand counts as no nail gun, so the
// crosshair goes off.
void NoteInteraction::UpdateCrosshairState() {
    if (!crosshairImage)
        return;
    const bool nailgun = itemInHand && itemInHand->currentItem && itemInHand->currentItem->isNailgun;
    crosshairImage->SetEnabled(nailgun);
}

// The panel is switched on and set to opacity 0 in the same step, before the first wait, so it
// cannot flash at an old opacity. With frames of 0.04 s the steps are 0, 0.4 and 0.8; the line
// after the loop supplies the final 1.
Sequence NoteInteraction::FadeInNotePanel() {
    Ref<SceneObject> panel = CurrentNotePanel();
    Ref<CanvasGroup> group = CurrentNoteCanvasGroup();
    if (panel)
        panel->SetActive(true);
    for (float elapsed = 0; elapsed < kFadeSeconds;) {
        if (group)
            group->alpha = std::clamp(elapsed / kFadeSeconds, 0.0f, 1.0f);
        elapsed += float(GetWorld().GetTime().deltaTime);
        co_await NextFrame();
    }
    if (group)
        group->alpha = 1;
}

Sequence NoteInteraction::FadeOutNotePanel() {
    // Group and panel are looked up once and kept across the waits, so a language change halfway
    // cannot make the fade dim one panel and switch off another. The references are tested again
    // after the waits.
    Ref<CanvasGroup> group = CurrentNoteCanvasGroup();
    Ref<SceneObject> panel = CurrentNotePanel();
    for (float elapsed = 0; elapsed < kFadeSeconds;) {
        if (group)
            group->alpha = std::clamp(1 - elapsed / kFadeSeconds, 0.0f, 1.0f);
        elapsed += float(GetWorld().GetTime().deltaTime);
        co_await NextFrame();
    }
    if (group)
        group->alpha = 0;
    if (panel)
        panel->SetActive(false);
}

void NoteInteraction::OnLanguageChanged(const std::string&) {
    if (!isNoteOpen)
        return;
    // Replaces whatever fade is running, so repeated language changes leave a single sequence in
    // charge of the panels.
    StopSequence(fadeRoutine_);
    fadeRoutine_ = StartSequence(SwitchNoteLanguage());
}

// Held as the fade, so a close during the switch stops it before it can fade the note back in.
Sequence NoteInteraction::SwitchNoteLanguage() {
    co_await FadeOutNotePanel();
    // Both go off regardless of which one the fade worked on, so only the panel FadeInNotePanel
    // picks is up afterwards. The scroll view is reset between the fades, while nothing shows.
    Show(notePanelRu, false);
    Show(notePanelEn, false);
    if (ScrollRect* scroll = CurrentScrollRect())
        scroll->SetVerticalNormalizedPosition(1);
    co_await FadeInNotePanel();
}

// Without a LocalizationManager the answer is false, so the Russian panel, group and scroll view
// are used.
bool NoteInteraction::IsEnglish() const {
    return LocalizationManager::Instance && LocalizationManager::Instance->CurrentLanguage() == "en";
}

// The language is read at each call, so two calls on either side of a wait may return different
// panels; code that waits must keep the first result. Null when that language has no panel
// assigned.
SceneObject* NoteInteraction::CurrentNotePanel() const {
    return (IsEnglish() ? notePanelEn : notePanelRu).Get();
}

CanvasGroup* NoteInteraction::CurrentNoteCanvasGroup() const {
    return (IsEnglish() ? noteCanvasGroupEn : noteCanvasGroupRu).Get();
}

ScrollRect* NoteInteraction::CurrentScrollRect() const {
    return (IsEnglish() ? scrollRectEn : scrollRectRu).Get();
}

// A missing clip or AudioSource means silence, and opening and closing go on as usual.
void NoteInteraction::PlayOnce(const Asset<AudioClip>& clip) {
    if (clip && audioSource)
        audioSource->PlayOneShot(clip);
}

}  // namespace lk
