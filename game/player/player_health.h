#pragma once
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "engine/ui.h"

namespace lk {

class DoorInteractionEscape;
class FootstepSound;
class ItemInHand;
class PlayerMovement;

/// Everything that happens to the player when hurt, on the player's body beside PlayerMovement:
/// the health value and its coloured indicator, the reactions to a hit (heartbeat, slowed walk,
/// hurt motion, red wound flash), the faint at zero health, the recovery after the enemy's blow,
/// the blackout with the name of the next day, and the count of times down, which ends the game
/// badly past `maxKnockouts`. Arrows and the dynamite call TakeDamage; the enemy's knockout calls
/// HandleEnemyKnockout. Both recoveries are timed sequences owned by this behaviour (so an enemy
/// that stops its own sequences never strands the player in the dark), wait in game time, and
/// cannot overlap: a second start while one runs ends at once. Per frame it does nothing of its
/// own; the colour fades and flashes write one colour a frame while they run, and nothing
/// allocates after creation.
class PlayerHealth : public Behaviour {
    LK_BEHAVIOUR(PlayerHealth)
public:
    // Fields in the order of the player's design; Reflect names each once.
    int maxHealth = 100;
    int currentHealth = 100;
    Ref<Image> healthIndicator;
    float lerpSpeed = 2;
    Color highHealthColor{1, 1, 1, 1};
    Color mediumHealthColor{0, 1, 0, 1};
    Color lowHealthColor{1, 0.92156863f, 0.015686275f, 1};
    Color criticalHealthColor{1, 0, 0, 1};
    Ref<Image> woundImage;
    float woundDisplayDuration = 1;
    Asset<AudioClip> heartbeatSound;
    Ref<AudioSource> audioSource;
    bool isHeartbeatPlaying = false;
    float slowDuration = 3;
    float slowFactor = 0.4f;
    Ref<PlayerMovement> playerMovement;
    Ref<CharacterController> characterController;
    bool isSlowed = false;
    float originalSpeed_Move = 0;
    float originalSpeed_Run = 0;
    Ref<Animator> hurtAnimator;
    std::vector<Ref<SceneObject>> uiElementsToDisable;
    Ref<CanvasGroup> blackoutCanvasGroup;
    Ref<SceneObject> respawnPoint;
    std::vector<std::string> weekDaysRu;
    std::vector<std::string> weekDaysEn;
    Ref<Text> weekDayText;
    bool isUnconscious = false;
    int maxKnockouts = 2;
    int currentKnockouts = 0;
    Ref<DoorInteractionEscape> doorInteraction;  // when unset, the scene's escape door
    int previousDayIndex = -1;
    Ref<Animator> playerAnimator;
    std::string standUpTrigger = "StandUp";
    Asset<AudioClip> knockoutSound;
    Vec3 postStandUpPosition{0};
    Vec3 targetRotation{0};
    Ref<SceneObject> cameraTransform;
    Vec3 cameraTargetRotation{0};
    Ref<ItemInHand> itemInHand;
    Asset<AudioClip> standUpSound;
    std::vector<Ref<SceneObject>> teleportPoints;
    Ref<NavMeshAgent> agent;
    bool isKnockedOut = false;
    bool isRecovering = false;
    Ref<DoorInteractionEscape> triggerEscape;  // when unset, the scene's escape door
    Ref<Joystick> joystick;
    Ref<FootstepSound> footstepSound;
    Ref<Button> lockerExitButton;
    Vec3 originalScale{1};

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    /// A hit of `amount` health points; ignored while the player is down. At zero the faint starts.
    void TakeDamage(int amount);
    /// The red flash over the screen after a hit.
    void ShowWound();
    /// The faint after health has run out; ignored while a recovery runs.
    void HandleUnconsciousness();
    /// The recovery after the enemy's blow; ignored while a recovery runs or the player is already
    /// knocked out.
    void HandleEnemyKnockout();
    /// Whether the enemy's blow would count now: the player is up and no recovery is running.
    bool CanBeKnockedOut() const { return !isUnconscious && !isRecovering && !isKnockedOut; }
    /// The band colour for the health ratio `ratio` (current / max).
    Color BandColor(float ratio) const;

    // Steps of the reactions and recoveries, named as the player's design names them.
    void UpdateHealthIndicator();
    void PlayHeartbeatSound();
    void SlowPlayer();
    void PlayHurtAnimation();
    void ResetAnimatorState();
    void DisableInteractions();
    void EnableInteractions();
    void ResetAllLockers();

private:
    Sequence LerpHealthColor(Color target);
    Sequence HeartbeatSequence();
    Sequence SlowDownSequence();
    Sequence WoundFlash();
    Sequence FadeToBlack(float fadeDuration);
    Sequence EnemyKnockoutRecovery();
    Sequence UnconsciousnessRecovery();
    Sequence StandUpFromTheBlackout();

    // The recoveries' shared parts.
    bool BeginGoingDown(bool byEnemy);
    bool IsPastKnockoutLimit() const { return currentKnockouts > maxKnockouts; }
    bool EndGameBadly();
    void LockHand(bool locked);
    void PlaceBody(Vec3 position);
    void RestoreBodyDuringBlackout();
    void ShowDayLabel();
    void HideDayLabel();
    void SetBlackout(float opacity);
    void StartStandUp();
    void GiveControlBack(bool resetMovementPerElement);
    void ShowInterfaceAgain(bool resetMovementPerElement);
    void SendEnemyAway();
    void ClearPlayerSafeZones();
    void ReportKnockoutCount();
    void HideEnemyAttackCamera();
    void FindEscapeDoor();
    const SceneObject* SafeExitButton() const;
    bool IsPlayerInLocker() const;
    void PlayOnce(const Asset<AudioClip>& clip);

    SequenceHandle heartbeat_;
    SequenceHandle slowDown_;
};

}  // namespace lk
