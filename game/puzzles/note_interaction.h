#pragma once
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"

namespace lk {

class ItemInHand;
class PlayerMovement;

/// A note lying in the house, on the note's own object (whose collider a tap must hit), with its
/// reading panel in Russian and in English. A press and a lift on the note within reach open the
/// panel of the current language with a 0.1 s fade; a press and a lift outside the panel close it.
/// While it is open the player stands still and the playing interface is hidden. A panel may serve
/// both languages (the captive's letter, whose text the safe writes). Only the nearest note on a
/// tap's ray answers it, and no other note reacts while one is open. The pause closes a note at
/// once; the interface comes back when the game resumes. Update: one ray cast in the frame a
/// press begins or ends, nothing else; nothing allocates after start.
class NoteInteraction : public Behaviour {
    LK_BEHAVIOUR(NoteInteraction)
public:
    // The editor's values and references, in the order of the note's design.
    float interactionDistance = 2;
    Ref<SceneObject> notePanelRu;
    Ref<SceneObject> notePanelEn;
    Ref<PlayerMovement> playerMovement;
    std::vector<Ref<SceneObject>> uiElementsToHide;
    Asset<AudioClip> openSound;
    Asset<AudioClip> closeSound;
    Ref<CanvasGroup> noteCanvasGroupRu;
    Ref<CanvasGroup> noteCanvasGroupEn;
    Ref<ScrollRect> scrollRectRu;
    Ref<ScrollRect> scrollRectEn;
    Ref<SceneObject> crosshair;
    Ref<ItemInHand> itemInHand;
    std::vector<Ref<SceneObject>> exceptionUIObjects;

    // State.
    bool isNoteOpen = false;
    Ref<AudioSource> audioSource;
    Ref<Camera> mainCamera;
    bool isTouchingNote = false;
    bool isTouchingOutsideNote = false;
    Ref<Image> crosshairImage;
    bool isForceClosing = false;

    /// The panel, opacity group and scroll view of the current language: English for "en",
    /// Russian for any other code.
    SceneObject* CurrentNotePanel() const;
    CanvasGroup* CurrentNoteCanvasGroup() const;
    ScrollRect* CurrentScrollRect() const;

    /// Closes the note when it is open; a knockout calls it.
    void CloseNote();
    /// Closes the note when it is open and leaves the hidden interface hidden.
    void ForceCloseNote();
    /// Switches the note on or off; off, it handles no input, and an open note closes as by
    /// ForceCloseNote, leaving the interface to whoever switched the note off.
    void SetInteractionEnabled(bool isEnabled);
    void OpenNote();
    /// The crosshair shows exactly while the hand holds the nail gun.
    void UpdateCrosshairState();
    void OnLanguageChanged(const std::string& newLanguage);

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void HandleNoteOpenInput(const Touch& touch);
    void HandleNoteCloseInput(const Touch& touch);
    bool IsNearestNoteOnRay(Vec2 screenPoint);
    bool IsOutsidePanel(Vec2 screenPoint) const;
    void CloseForPause();
    void ShowHiddenInterface();
    void HideOtherLanguagePanel();
    Sequence FadeInNotePanel();
    Sequence FadeOutNotePanel();
    Sequence SwitchNoteLanguage();
    void PlayOnce(const Asset<AudioClip>& clip);
    bool IsEnglish() const;

    // The note that is open now, if any: while it is, no other note answers a tap.
    static inline Ref<NoteInteraction> openNote_;
    SequenceHandle fadeRoutine_;
    bool interfaceHeldForPause_ = false;  // closed by the pause: the interface waits for the resume
    std::vector<RaycastHit> hits_;
    std::vector<RaycastResult> interfaceHits_;
};

}  // namespace lk
