#pragma once
#include <optional>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"
#include "game/flow/ad_site.h"

namespace lk {

/// The escape door and the results screen of both endings. The door turns passable in the first
/// frame in which the three indicators are lit (or at once in `testMode`), raising the class-wide
/// `OnAllIndicatorsActivated` once; from then on a player within `activationDistance` of the door
/// object's position starts the good ending. `TriggerEscape(true)` starts the bad one. Each ending
/// calls `ShowResults` when its staged scene ends: the time, the explosions, the knockouts, three
/// stars and the results' animations one after another, and a main-menu button behind the
/// interstitial gate. One door per game scene, owned by its object. Per frame: three flag tests,
/// a distance, and the timer's text rewritten only when its second changes.
class DoorInteractionEscape : public Behaviour {
    LK_BEHAVIOUR(DoorInteractionEscape)
public:
    static inline Event<> OnAllIndicatorsActivated;

    Ref<SceneObject> playerTransform;
    float activationDistance = 1;
    Ref<SceneObject> resultsCanvas;
    Ref<Text> timeText;
    Ref<Text> explosivesText;
    Ref<Image> firstStar;
    Ref<Image> secondStar;
    Ref<Image> thirdStar;
    Color activeStarColor{1, 1, 1, 1};
    Color inactiveStarColor{0.22f, 0.22f, 0.22f, 1};
    Color secondStarActiveColor{1, 0.78f, 0, 1};
    Color thirdStarActiveColor{0, 1, 0.55f, 1};
    std::vector<Ref<SceneObject>> uiElementsToHide;
    Ref<Button> mainMenuButton;
    Asset<AudioClip> buttonClickSound;
    Ref<CanvasGroup> fadeCanvasGroup;
    float fadeDuration = 7;
    Ref<SceneObject> enemyObject;
    Ref<SceneObject> playerObject;
    Ref<AudioListener> doorAudioListener;
    Ref<Text> knockoutsText;
    std::vector<Ref<Animator>> resultAnimators;
    std::vector<Asset<AudioClip>> animationSounds;
    bool testMode = false;

    bool canEscape = false;
    float startTime = 0;
    Ref<AudioSource> audioSource;
    bool resultsDisplayed = false;
    float finalCompletionTime = -1;
    std::vector<bool> animationTriggered;
    bool isAnimating = false;
    bool isKnockedOut = false;
    int currentKnockouts = 0;
    bool isAdClosed = false;

    DoorInteractionEscape();

    /// True when all three indicators exist and are lit.
    static bool AreAllIndicatorsActive();
    /// Starts the bad ending (`knockedOut`) or the good one, on the scene's ending manager.
    void TriggerEscape(bool knockedOut);
    /// Shows the results screen; a second call only rewrites the knockouts.
    void ShowResults(bool knockedOut);
    void SetKnockouts(int knockouts) { currentKnockouts = knockouts; }
    /// The main-menu button: the interstitial gate, then "MainMenu". Ignored while it runs.
    void GoToMainMenu();
    bool IsGoingToMainMenu() const { return goingToMainMenu_; }

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PrepareResultsScreen();
    void UpdateTimerText();
    void WriteTime(float seconds);
    void EvaluateStars();
    void HideResultsScreenForGame();
    Sequence AnimateResults();
    Sequence FadeOutCanvasGroup();
    Sequence ShowAdAndGoToMainMenu();
    void PlayClickSound();

    std::optional<AdSite> adSite_;
    bool goingToMainMenu_ = false;
    int shownSeconds_ = -1;  // the whole second the timer shows, so it is rewritten once a second
};

}  // namespace lk
