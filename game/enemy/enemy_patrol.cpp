// The enemy's fields, its creation and destruction, and the choice of the patrol points in use.
#include "game/enemy/enemy_patrol.h"

#include <algorithm>
#include <limits>

#include "game/common/debug_cooldown.h"
#include "game/common/game_mode.h"
#include "game/common/tags.h"
#include "game/enemy/arrow_trap.h"
#include "game/enemy/enemy_mode_tuning.h"
#include "game/enemy/locker_interaction.h"
#include "game/items/item_in_hand.h"
#include "game/player/player_health.h"
#include "game/puzzles/door_controller.h"
#include "game/puzzles/door_interaction.h"
#include "game/puzzles/door_interaction_escape.h"

namespace lk {

void EnemyPatrol::Reflect(FieldVisitor& v) {
    v.Editor("patrolPoints", patrolPoints);
    // A working list derived from patrolPoints. Start and UpdatePatrolPoints overwrite it, so a
    // lasting change to the route belongs in patrolPoints.
    v.State("currentPatrolPoints", currentPatrolPoints);
    v.State("isHardModeWithAllIndicators", isHardModeWithAllIndicators);
    v.State("agent", agent);
    v.State("currentPointIndex", currentPointIndex);
    v.State("waiting", waiting);
    v.State("animator", animator);
    v.Editor("waitTime", waitTime);
    // Start writes the mode table's row over both speeds, so a value set here does not decide how
    // fast he moves in play.
    v.Editor("patrolSpeed", patrolSpeed);
    v.Editor("attackSpeed", attackSpeed);
    v.State("isSlowed", isSlowed);
    v.Editor("avoidanceRadius", avoidanceRadius);
    v.Editor("sampleRadius", sampleRadius);
    v.Editor("stoppingDistance", stoppingDistance);
    v.Editor("reachDistance", reachDistance);
    v.Editor("minTurnSpeed", minTurnSpeed);
    v.Editor("maxTurnSpeed", maxTurnSpeed);
    v.Editor("viewAngle", viewAngle);
    v.Editor("viewDistance", viewDistance);
    v.Editor("player", player);
    v.Editor("obstacleMask", LayerMaskOf(obstacleMask));
    v.State("isChasing", isChasing);
    v.State("timeSinceLastSeenPlayer", timeSinceLastSeenPlayer);
    v.State("timeToForgetPlayer", timeToForgetPlayer);
    v.Editor("detectionSound", detectionSound);
    v.State("audioSource", audioSource);
    v.Editor("head", head);
    v.Editor("headTurnSpeed", headTurnSpeed);
    v.Editor("maxHeadTurnAngle", maxHeadTurnAngle);
    v.Editor("attackCenterPoint", attackCenterPoint);
    v.State("initialHeadRotation", initialHeadRotation);
    v.Editor("traps", traps);
    v.Editor("trapSetupMinTime", trapSetupMinTime);
    v.Editor("trapSetupMaxTime", trapSetupMaxTime);
    v.Editor("trapSetupDuration", trapSetupDuration);
    v.State("nextTrapSetupTime", nextTrapSetupTime);
    v.State("isSettingTrap", isSettingTrap);
    v.State("waitForPatrolBeforeTrap", waitForPatrolBeforeTrap);
    v.Editor("trapSetupSound", trapSetupSound);
    v.Editor("hitSound", hitSound);
    v.Editor("fallSound", fallSound);
    v.Editor("bodyParts", bodyParts);
    v.State("knockoutPosition", knockoutPosition);
    v.Editor("timerText", timerText);
    v.Editor("timerUI", timerUI);
    v.Editor("enemyAnimator", enemyAnimator);
    v.Editor("attackCamera", attackCamera);
    v.State("canKnockoutPlayer", canKnockoutPlayer);
    v.State("playerHealth", playerHealth);
    v.Editor("uiElementsToDisable", uiElementsToDisable);
    v.Editor("itemInHand", itemInHand);
    v.Editor("playerMovement", playerMovement);
    v.Editor("attackSound", attackSound);
    v.Editor("teleportPoints", teleportPoints);
    v.State("isKnockedOut", isKnockedOut);
    v.Editor("ignoreLayers", ignoreLayers);
    v.State("isPerformingKnockout", isPerformingKnockout);
    v.Editor("offsetAngle", offsetAngle);
    v.Editor("detectionSoundCooldown", detectionSoundCooldown);
    v.State("lastDetectionSoundTime", lastDetectionSoundTime);
    v.State("isPatrolling", isPatrolling);
    v.Editor("eyeHeight", eyeHeight);
    v.Editor("playerEyeHeight", playerEyeHeight);
    v.Editor("viewVerticalAngle", viewVerticalAngle);
    v.Editor("doorReactionDistance", doorReactionDistance);
    v.Editor("joystick", joystick);
    v.State("reactingToTrap", reactingToTrap);
    v.State("currentTrapPosition", currentTrapPosition);
    v.State("totalKnockouts", totalKnockouts);
    v.Editor("originalAnimatorSpeed", originalAnimatorSpeed);
    v.State("isHandlingAlarm", isHandlingAlarm);
    v.State("isAdClosed", isAdClosed);
}

// Finds the components on his own object first, because nearly everything after needs the agent.
// The mode's speeds have to be in the fields before they are copied to the agent, and the
// subscriptions to the house and the ads come last.
void EnemyPatrol::Start() {
    LogThrottled("Start() called");
    agent = GetComponent<NavMeshAgent>();
    animator = GetComponent<Animator>();
    audioSource = GetComponent<AudioSource>();
    currentPatrolPoints = patrolPoints;
    if (!agent) {
        Log::Error(Format("EnemyPatrol on '{0}': no NavMeshAgent on its object; the enemy stays still",
                          Object().Path()));
        // Nothing has been subscribed at this point and adSite_ is still empty, which is one
        // reason why OnDestroy tests it before use.
        SetEnabled(false);
        return;
    }
    if (!player)
        Log::Warning(Format("EnemyPatrol on '{0}': no player set; it patrols blind", Object().Path()));
    // Paths of the fullest house stay within this, so the sight test never grows it in play.
    path_.corners.reserve(256);

    agent->speed = patrolSpeed;
    UpdateAnimatorSpeed();
    // The subscription covers indicators that become active later; the direct call that follows
    // covers those already active when he starts, for which no event would come.
    DoorInteractionEscape::OnAllIndicatorsActivated.Subscribe(this, &EnemyPatrol::UpdatePatrolPoints);
    UpdatePatrolPoints();

    const EnemyModeTuning tuning = EnemyTuningForMode(GetStoredGameMode(GetWorld().Preferences()));
    agent->angularSpeed = 360;
    agent->acceleration = 20;
    patrolSpeed = tuning.patrolSpeed;
    attackSpeed = tuning.attackSpeed;
    trapSetupMinTime = tuning.trapSetupMinTime;
    trapSetupMaxTime = tuning.trapSetupMaxTime;
    // Set a second time because the agent was first given the field's earlier value. In High, for
    // example, he walks at 1.7 from here on.
    agent->speed = patrolSpeed;
    agent->radius = avoidanceRadius;
    agent->stoppingDistance = stoppingDistance;

    currentPointIndex = GetWorld().GetRandom().Range(0, int(patrolPoints.size()));
    GoToNextPatrolPoint();
    // Keeps the head's local rotation as it stands at the start, as the pose to measure from or go
    // back to once the head has been turned.
    if (head)
        initialHeadRotation = head->LocalRotation();
    SetNextTrapSetupTime();
    // Health is looked up on the object tagged as the player, not through the `player` field, so
    // it can be found even when that field is unset. With no tagged object, playerHealth keeps the
    // value it had.
    if (SceneObject* body = GetWorld().FindWithTag(tags::kPlayer))
        playerHealth = body->GetComponent<PlayerHealth>();
    SubscribeToTheHouse();
    adSite_.emplace(*this, kKnockoutAdSite,
                    AdSiteFlags{.isAdClosed = isAdClosed, .isRewarded = nullptr, .onRewardedClose = {}});
    adSite_->SubscribeToAdEvents();
}

// The trap, door and indicator events belong to their classes and outlive this enemy. Each
// subscription has to be withdrawn here, or a later raise would call into a destroyed behaviour.
void EnemyPatrol::OnDestroy() {
    LogThrottled("OnDestroy() called");
    if (adSite_)
        adSite_->UnsubscribeFromAdEvents();
    UnsubscribeFromTheHouse();
    DoorInteractionEscape::OnAllIndicatorsActivated.Unsubscribe(this, &EnemyPatrol::UpdatePatrolPoints);
}

// The arrow traps, the doors and the alarm call him; the alarm's manager claims its Instance at creation, so
// it is there whatever the order of starts.
void EnemyPatrol::SubscribeToTheHouse() {
    ArrowTrap::OnTrapTriggered.Subscribe(this, &EnemyPatrol::OnTrapTriggered);
    // Two kinds of door raise separate events, and both lead to the same handler.
    DoorController::OnDoorOpened.Subscribe(this, &EnemyPatrol::OnDoorOpened);
    DoorInteraction::OnDoorOpened.Subscribe(this, &EnemyPatrol::OnDoorOpened);
    ArrowTrap::OnTrapTriggered.Subscribe(this, &EnemyPatrol::OnTrapTriggered);
    if (AlarmManager* alarm = AlarmManager::Instance.Get())
        alarm->OnAlarmTriggered.Subscribe(this, &EnemyPatrol::OnAlarmTriggered);
    else
        Log::Error("AlarmManager.Instance is null");
}

void EnemyPatrol::UnsubscribeFromTheHouse() {
    ArrowTrap::OnTrapTriggered.Unsubscribe(this, &EnemyPatrol::OnTrapTriggered);
    DoorController::OnDoorOpened.Unsubscribe(this, &EnemyPatrol::OnDoorOpened);
    DoorInteraction::OnDoorOpened.Unsubscribe(this, &EnemyPatrol::OnDoorOpened);
    ArrowTrap::OnTrapTriggered.Unsubscribe(this, &EnemyPatrol::OnTrapTriggered);
    // The alarm manager may already be gone when a scene is torn down. Its subscriptions then went
    // with it, so a missing instance is passed over without the error that subscribing logs.
    if (AlarmManager* alarm = AlarmManager::Instance.Get())
        alarm->OnAlarmTriggered.Unsubscribe(this, &EnemyPatrol::OnAlarmTriggered);
}

// Runs once from Start and again whenever the indicators' event is raised. The mode is read from
// the preferences on each call, so the choice does not rest on an earlier reading.
void EnemyPatrol::UpdatePatrolPoints() {
    const GameMode mode = GetStoredGameMode(GetWorld().Preferences());
    if (mode == GameMode::Hard && DoorInteractionEscape::AreAllIndicatorsActive()) {
        isHardModeWithAllIndicators = true;
        // The bound keeps the copy inside a short list: 8 points leave the first 3, while 2 points
        // leave both.
        const size_t kept = std::min<size_t>(3, patrolPoints.size());
        currentPatrolPoints.assign(patrolPoints.begin(), patrolPoints.begin() + ptrdiff_t(kept));
        // An index of 3 or more points past the shortened list, so he starts over from 0 and is
        // sent on at once. With index 1 or 2 his point is still in use and his walk goes on
        // undisturbed.
        if (currentPointIndex >= 3) {
            currentPointIndex = 0;
            GoToNextPatrolPoint();
        }
        // No trap is ever due again.
        trapSetupMinTime = trapSetupMaxTime = nextTrapSetupTime = std::numeric_limits<float>::max();
        return;
    }
    // Every other case gets the full route back. This includes active indicators in a mode other
    // than Hard, where the call also draws a new time for the next trap.
    currentPatrolPoints = patrolPoints;
    isHardModeWithAllIndicators = false;
    const EnemyModeTuning tuning = EnemyTuningForMode(mode);
    trapSetupMinTime = tuning.trapSetupMinTime;
    trapSetupMaxTime = tuning.trapSetupMaxTime;
    SetNextTrapSetupTime();
}

// Reads the two bounds, so they must be set before the call. In Classic at time 100 the draw falls
// between 130 and 160. The result is a point on the game clock, not a duration.
void EnemyPatrol::SetNextTrapSetupTime() {
    LogThrottled("SetNextTrapSetupTime() called");
    nextTrapSetupTime = Now() + GetWorld().GetRandom().Range(trapSetupMinTime, trapSetupMaxTime);
}

// Falls back on his own object when no centre is set, so callers get a valid reference and need no
// null test.
SceneObject& EnemyPatrol::AttackCenter() const {
    return attackCenterPoint ? *attackCenterPoint : Object();
}

void EnemyPatrol::LogThrottled(std::string_view message) {
    DebugCooldown::Log(GetWorld(), message);
}

// The clock is narrowed to float to match the float time fields, such as nextTrapSetupTime, that
// are set from it.
float EnemyPatrol::Now() const {
    return float(GetWorld().GetTime().time);
}

// A null controller is ignored, because Start does not insist on an Animator and he must be able
// to patrol without one.
void EnemyPatrol::SetFlag(Animator* controller, std::string_view name, bool value) {
    if (controller)
        controller->SetBool(name, value);
}

// Without a controller each flag reads as false, so a caller cannot tell a missing animator from a
// flag that is off.
bool EnemyPatrol::GetFlag(const Animator* controller, std::string_view name) {
    return controller && controller->GetBool(name);
}

// Walking and inspecting exclude each other, so both flags are written together. Setting only one
// could leave the animator with both on.
void EnemyPatrol::ShowWalking(Animator* controller) {
    SetFlag(controller, "isWalking", true);
    SetFlag(controller, "isInspecting", false);
}

// The reverse of ShowWalking; a change of pose should go through this pair and not through single
// flags.
void EnemyPatrol::ShowInspecting(Animator* controller) {
    SetFlag(controller, "isWalking", false);
    SetFlag(controller, "isInspecting", true);
}

LK_REGISTER_BEHAVIOUR(EnemyPatrol)

}  // namespace lk
