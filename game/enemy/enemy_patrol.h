#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "game/enemy/alarm_manager.h"
#include "game/flow/ad_site.h"
#include "game/player/player_movement.h"

namespace lk {

class ItemInHand;
class PlayerHealth;

/// The whole mind of the enemy, on the one enemy object of the game scene beside its
/// NavMeshAgent, Animator and AudioSource. Created in Start (speeds from the stored game mode, a
/// random first patrol point); its frame step in Update decides every frame whether it chases,
/// patrols, waits at a point or looks around, and turns its body and head. Its timed sequences
/// (the waits, the end of a slow-down, the pause before patrolling again) are owned by it and end
/// with its object. Per frame: a handful of flag reads and writes, and up to a few sight tests,
/// each a line cast and a navigation path query (no allocation; the path buffer is reserved at
/// creation). Most of its log lines go through DebugCooldown, so each repeats at most every 3 s.
class EnemyPatrol : public Behaviour {
    LK_BEHAVIOUR(EnemyPatrol)
public:
    // Fields in the order of the enemy's design; Reflect names each once.
    std::vector<Ref<SceneObject>> patrolPoints;
    std::vector<Ref<SceneObject>> currentPatrolPoints;
    bool isHardModeWithAllIndicators = false;
    Ref<NavMeshAgent> agent;
    int currentPointIndex = 0;
    bool waiting = false;
    Ref<Animator> animator;
    float waitTime = 8;
    float patrolSpeed = 1;
    float attackSpeed = 2.3f;
    bool isSlowed = false;
    float avoidanceRadius = 1;
    float sampleRadius = 2;
    float stoppingDistance = 0.1f;
    float reachDistance = 0.5f;
    float minTurnSpeed = 0.5f;
    float maxTurnSpeed = 10;
    float viewAngle = 130;
    float viewDistance = 60;
    Ref<SceneObject> player;
    int obstacleMask = 0;  // bit n: layer n
    bool isChasing = false;
    float timeSinceLastSeenPlayer = 0;
    float timeToForgetPlayer = 10;
    Asset<AudioClip> detectionSound;
    Ref<AudioSource> audioSource;
    Ref<SceneObject> head;
    float headTurnSpeed = 2;
    float maxHeadTurnAngle = 45;
    Ref<SceneObject> attackCenterPoint;
    Quat initialHeadRotation{1, 0, 0, 0};
    std::vector<Ref<SceneObject>> traps;
    float trapSetupMinTime = 30;
    float trapSetupMaxTime = 60;
    float trapSetupDuration = 5;
    float nextTrapSetupTime = 0;
    bool isSettingTrap = false;
    bool waitForPatrolBeforeTrap = false;
    Asset<AudioClip> trapSetupSound;
    Asset<AudioClip> hitSound;
    Asset<AudioClip> fallSound;
    std::vector<Ref<Rigidbody>> bodyParts;
    Vec3 knockoutPosition{0};
    Ref<Text> timerText;
    Ref<SceneObject> timerUI;
    Ref<Animator> enemyAnimator;
    Ref<SceneObject> attackCamera;
    bool canKnockoutPlayer = true;
    Ref<PlayerHealth> playerHealth;
    std::vector<Ref<SceneObject>> uiElementsToDisable;
    Ref<ItemInHand> itemInHand;
    Ref<PlayerMovement> playerMovement;
    Asset<AudioClip> attackSound;
    std::vector<Ref<SceneObject>> teleportPoints;
    bool isKnockedOut = false;
    int ignoreLayers = 0;  // bit n: layer n
    bool isPerformingKnockout = false;
    float offsetAngle = 0;
    float detectionSoundCooldown = 10;
    float lastDetectionSoundTime = -10;
    bool isPatrolling = false;
    float eyeHeight = 1.8f;
    float playerEyeHeight = 1.8f;
    float viewVerticalAngle = 90;
    float doorReactionDistance = 4;
    Ref<Joystick> joystick;
    bool reactingToTrap = false;
    Vec3 currentTrapPosition{0};
    int totalKnockouts = 0;
    float originalAnimatorSpeed = 1;
    bool isHandlingAlarm = false;
    bool isAdClosed = false;

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Patrol, waits and the mode's narrowing of the patrol.
    void UpdatePatrolPoints();
    void GoToNextPatrolPoint();
    void Patrol();
    Sequence WaitAtPoint();
    void SwitchToInspecting();

    // Perception.
    bool CanSeePlayer();
    bool IsPlayerVisible();
    bool IsOnLadder(const SceneObject* obj);
    void PlayDetectionSound();

    // Turning of body and head.
    void TurnHeadTowardsPlayer();
    float CalculateTurnSpeed(float angle) const;

    // Animation.
    void UpdateAnimatorSpeed();
    void CheckAgentMovement();

    // A nail hit.
    void SlowDown();
    Sequence RestoreSpeedAfterDelay(float delay);

    // The chase.
    /// Whether the player's voice may reach him now: not while he knocks the player out or is
    /// stunned, while the player is down, or while the game is paused.
    bool CanHearVoice() const;
    void StartChase();
    void ChasePlayer();
    Vec3 GetClosestNavigablePoint(Vec3 targetPosition);
    void StopChasingPlayer();
    Sequence StopBeforePatrol();
    Sequence SwitchToInspectingAfterReachingClosestPoint();

    // The knockout.
    /// Starts the blow unless one is under way, the enemy may not strike now, or the player is
    /// already down (a fainted player is not knocked out again, so both counts stay true).
    void StartKnockout();
    Sequence PerformKnockout();
    void DisableInteractions();
    Sequence ShowAdRoutine();
    /// A knockout or a stun is under way: events that would cut it short are ignored.
    bool IsBusyWithKnockoutOrStun() const { return isPerformingKnockout || isKnockedOut; }

    // His own traps.
    void SetNextTrapSetupTime();
    Sequence SetupTrap();
    void HandleTrapSetupState(float distanceToPlayer);

    // Reactions to the house. Each is ignored while he strikes or lies stunned.
    void OnTrapTriggered(Vec3 position);
    void HandleTrapReaction();
    Sequence ResumePatrolAfterTrap();
    void OnDoorOpened(SceneObject& door, bool openedByPlayer);
    void OnAlarmTriggered(AlarmSource source);
    void GoToAlarmPoint(int pointIndex);
    Sequence StopAtAlarmPoint();

    // The dynamite's stun.
    void OnExplosionHit(Vec3 explosionPosition);
    Sequence podriv();  // the on-screen countdown
    Sequence HandleFallSound();
    Sequence DisableEnemyTemporarily();

private:
    // Frame step parts, in their order within the step; false ends the step for this frame.
    bool FollowPlayer(SceneObject& target);
    void HoldAttackPose(SceneObject& target);
    bool IsInKnockoutReach(SceneObject& target, float horizontal, float vertical);
    void KeepSettingTrapOrChase(SceneObject& target);
    void LookAroundWhenIdle();
    void SetTrapWhenDue();

    // Shared steps.
    void RunAtPlayer();
    void BreakOffTrap();
    void TurnTowardsMotion();
    int DrawOtherIndex(int current, int count);
    SceneObject* DrawFreeTrap() const;
    bool PlayerInterruptsTrap();
    void AbandonTrap();
    void StopEverySequence();
    void GoLimp(bool limp);
    void SubscribeToTheHouse();
    void UnsubscribeFromTheHouse();
    SceneObject& AttackCenter() const;
    void FacePlayerForTheBlow(SceneObject& target);
    void StrikeThePlayer();
    void SendToDistantTeleportPoint();
    bool EndTheGameAtTheLimit();
    void StopClosestPointWatch();
    void LogThrottled(std::string_view message);
    float Now() const;
    static void SetFlag(Animator* controller, std::string_view name, bool value);
    static bool GetFlag(const Animator* controller, std::string_view name);
    static void ShowWalking(Animator* controller);     // "isWalking" set, "isInspecting" clear
    static void ShowInspecting(Animator* controller);  // the other way round

    NavMeshPath path_;  // the sight test's and the chase's path query, reused
    SequenceHandle setupTrapSequence_;
    SequenceHandle closestPointSequence_;
    SequenceHandle knockoutSequence_;
    SequenceHandle stunSequence_;
    SequenceHandle countdownSequence_;
    std::optional<AdSite> adSite_;  // the interstitial after a knockout
};

}  // namespace lk
