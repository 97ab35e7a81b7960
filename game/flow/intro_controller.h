#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"
#include "game/flow/ad_site.h"

namespace lk {

class EnemyPatrol;
class PlayerMovement;

/// The opening of every game, on the intro canvas of the game scene (its Image is the black
/// backdrop). From its creation the player cannot move, the game's interface is hidden and the
/// enemy is held; after the advertising gate the epigraph is typed letter by letter over 17 s
/// with its sound (skippable from 4 s), fades over 2 s, and the backdrop fades over 2 s while the
/// body stands up; 3.8 s after the stand-up began the player has control. The enemy is let go
/// with the whole interface: then, or in the first game once the tutorial has shown the joystick
/// and the run panel. On the first game the tutorial follows (look, walk, run, two hints) and
/// "TutorialCompleted" is stored. Everything waits in game time, so the pause menu holds it.
/// Destroyed before it handed over, it hands over at once (and shows the interface).
/// Per frame only its running sequence, which allocates nothing.
class IntroController : public Behaviour {
    LK_BEHAVIOUR(IntroController)
public:
    Ref<Text> introText;
    std::string fullTextRus;
    std::string fullTextEng;
    std::string fullText;
    std::string currentText;
    Asset<AudioClip> textSoundClip;
    Asset<AudioClip> standUpSoundClip;
    Asset<AudioClip> skipSoundClip;
    std::vector<Ref<SceneObject>> uiObjectsToDisable;  // the fifth (index 4) is the joystick
    Ref<Animator> playerAnimator;
    Ref<Image> canvasImage;
    std::string standUpTrigger = "StandUp";
    Ref<PlayerMovement> playerMovement;
    Ref<AudioSource> tempAudioSource;
    Ref<Button> skipButton;
    float skipButtonDelay = 4;
    SequenceHandle showTextRoutine;
    SequenceHandle fadeOutTextRoutine;
    SequenceHandle fadeOutCanvasRoutine;
    SequenceHandle showSkipButtonRoutine;
    bool isSkipped = false;
    Ref<AudioSource> skipAudioSource;
    bool isAdClosed = false;
    Ref<SceneObject> rotationPanel;
    Ref<SceneObject> rotationText;
    Ref<SceneObject> rotationTextEng;
    Ref<SceneObject> sprintPanel;
    Ref<SceneObject> sprintText;
    Ref<SceneObject> sprintTextEng;
    Ref<SceneObject> joystickText;
    Ref<SceneObject> joystickTextEng;
    Ref<SceneObject> encouragementText;
    Ref<SceneObject> encouragementTextEng;
    Ref<SceneObject> stairsInfoText;
    Ref<SceneObject> stairsInfoTextEng;

    /// The epigraph of the current language ("ru" without a localization manager).
    void SetIntroText();
    /// Starts the typing and the skip button's delay, once; the advertising gate ends here.
    void StartIntro();
    void PlayAudioClip(const Asset<AudioClip>& clip);
    void StopAndRemoveAudio();
    void ActivatePlayerAnimation();
    void ResetAnimatorState();
    /// Jumps from the typing (or the text's fade) to the whole text fading out; once.
    void SkipIntro();
    /// Whether the whole interface is back and the enemy let go.
    bool HasHandedOver() const { return handedOver_; }

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    Sequence ShowText();
    Sequence ShowSkipButtonAfterDelay(float delay);
    Sequence FadeOutText();
    Sequence FadeOutCanvas();
    Sequence EnableUIAfterAnimation();
    Sequence RunTutorial();
    Sequence ShowTutorialTextFor(SceneObject* text, float seconds);

    void FindPlayer();
    void HoldEnemy();
    void HandOverToPlayer();
    void SetShown(SceneObject* object, bool shown);
    void ShowInterface();
    SceneObject* InLanguage(const Ref<SceneObject>& russian, const Ref<SceneObject>& english) const;
    SceneObject* Joystick() const;
    Animator* AnimatorOf(SceneObject* object) const;
    bool IsEnglish() const;

    std::optional<AdSite> adSite_;
    Ref<EnemyPatrol> heldEnemy_;  // switched off by the intro, and so let go by it
    bool typingStarted_ = false;
    bool standUpStarted_ = false;
    bool handedOver_ = false;
};

}  // namespace lk
