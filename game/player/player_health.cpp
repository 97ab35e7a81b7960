// The player's health: its fields and creation, a hit and its reactions (the indicator's colour,
// the heartbeat, the slowed walk, the hurt motion, the wound flash).
#include "game/player/player_health.h"

#include <algorithm>

#include "game/items/item_in_hand.h"
#include "game/player/footstep_sound.h"
#include "game/player/player_movement.h"
#include "game/puzzles/door_interaction_escape.h"

namespace lk {

namespace {
constexpr float kWoundFadeSeconds = 0.3f;

// Blends all four channels, alpha included, in a straight line. `t` is not limited here: 0 gives
// `from`, 1 gives `to`, and anything beyond overshoots, so callers clamp it first.
Color Mix(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}
}  // namespace

// The two sequence handles are not listed, though the flags that belong to them,
// `isHeartbeatPlaying` and `isSlowed`, are.
void PlayerHealth::Reflect(FieldVisitor& v) {
    v.Editor("maxHealth", maxHealth);
    v.State("currentHealth", currentHealth);
    v.Editor("healthIndicator", healthIndicator);
    v.Editor("lerpSpeed", lerpSpeed);
    v.Editor("highHealthColor", highHealthColor);
    v.Editor("mediumHealthColor", mediumHealthColor);
    v.Editor("lowHealthColor", lowHealthColor);
    v.Editor("criticalHealthColor", criticalHealthColor);
    v.Editor("woundImage", woundImage);
    v.Editor("woundDisplayDuration", woundDisplayDuration);
    v.Editor("heartbeatSound", heartbeatSound);
    v.Editor("audioSource", audioSource);
    v.State("isHeartbeatPlaying", isHeartbeatPlaying);
    v.Editor("slowDuration", slowDuration);
    v.Editor("slowFactor", slowFactor);
    v.State("playerMovement", playerMovement);
    v.State("characterController", characterController);
    v.State("isSlowed", isSlowed);
    v.State("originalSpeed_Move", originalSpeed_Move);
    v.State("originalSpeed_Run", originalSpeed_Run);
    v.Editor("hurtAnimator", hurtAnimator);
    v.Editor("uiElementsToDisable", uiElementsToDisable);
    v.Editor("blackoutCanvasGroup", blackoutCanvasGroup);
    v.Editor("respawnPoint", respawnPoint);
    v.Editor("weekDaysRu", weekDaysRu);
    v.Editor("weekDaysEn", weekDaysEn);
    v.Editor("weekDayText", weekDayText);
    v.State("isUnconscious", isUnconscious);
    v.Editor("maxKnockouts", maxKnockouts);
    v.State("currentKnockouts", currentKnockouts);
    v.Editor("doorInteraction", doorInteraction);
    v.State("previousDayIndex", previousDayIndex);
    v.Editor("playerAnimator", playerAnimator);
    v.Editor("standUpTrigger", standUpTrigger);
    v.Editor("knockoutSound", knockoutSound);
    v.Editor("postStandUpPosition", postStandUpPosition);
    v.Editor("targetRotation", targetRotation);
    v.Editor("cameraTransform", cameraTransform);
    v.Editor("cameraTargetRotation", cameraTargetRotation);
    v.State("itemInHand", itemInHand);
    v.Editor("standUpSound", standUpSound);
    v.Editor("teleportPoints", teleportPoints);
    v.Editor("agent", agent);
    v.State("isKnockedOut", isKnockedOut);
    v.State("isRecovering", isRecovering);
    v.Editor("triggerEscape", triggerEscape);
    v.Editor("joystick", joystick);
    v.State("footstepSound", footstepSound);
    v.Editor("lockerExitButton", lockerExitButton);
    v.State("originalScale", originalScale);
}

// The source exists from creation on, so a hit in the very first frame already has its sounds.
void PlayerHealth::Awake() {
    // A source that is already assigned is kept; only a missing one is added, with play on awake
    // switched off so that it stays silent until PlayOnce.
    if (!audioSource) {
        AudioSource& source = Object().AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        audioSource = &source;
    }
}

void PlayerHealth::Start() {
    originalScale = Object().LocalScale();
    // Health starts full whatever `currentHealth` held before. The indicator is updated afterwards
    // because it works from that value.
    currentHealth = maxHealth;
    UpdateHealthIndicator();
    playerMovement = GetComponent<PlayerMovement>();
    characterController = GetComponent<CharacterController>();
    itemInHand = GetComponent<ItemInHand>();
    footstepSound = GetWorld().FindObjectOfType<FootstepSound>();
    // The hand on the player's own object wins; the whole scene is searched only when there is
    // none.
    if (!itemInHand)
        itemInHand = GetWorld().FindObjectOfType<ItemInHand>();
    if (!itemInHand)
        Log::Error("ItemInHand не найден в сцене!");
    // The undisturbed speeds are saved once, before any hit can scale them. SlowDownSequence
    // writes these values back, so a later lasting change to the speeds must update the saved pair
    // too, or the next slowdown undoes it.
    if (playerMovement) {
        originalSpeed_Move = playerMovement->speed_Move;
        originalSpeed_Run = playerMovement->speed_Run;
    }
    if (cameraTransform)
        cameraTransform->SetRotation(QuatFromEuler(cameraTargetRotation));
    FindEscapeDoor();
}

// Hits are dropped from the moment BeginGoingDown raises `isUnconscious` until
// RestoreBodyDuringBlackout clears it. The reactions come before the zero check, so the hit that
// fells the player shows them as well.
void PlayerHealth::TakeDamage(int amount) {
    if (isUnconscious)
        return;
    // Surplus damage is cut off: 30 health less 45 gives 0, not -15. A negative amount would heal,
    // at most up to `maxHealth`.
    currentHealth = std::clamp(currentHealth - amount, 0, maxHealth);
    UpdateHealthIndicator();
    PlayHeartbeatSound();
    SlowPlayer();
    PlayHurtAnimation();
    if (currentHealth <= 0)
        HandleUnconsciousness();
}

// Each limit belongs to the band below it. With a maximum of 100, 25 is still critical and 26 low,
// 50 low and 51 medium, 75 medium and 76 high.
Color PlayerHealth::BandColor(float ratio) const {
    if (ratio <= 0.25f)
        return criticalHealthColor;
    if (ratio <= 0.5f)
        return lowHealthColor;
    if (ratio <= 0.75f)
        return mediumHealthColor;
    return highHealthColor;
}

void PlayerHealth::UpdateHealthIndicator() {
    // The casts prevent integer division, which would turn 80 / 100 into 0. A maximum of zero or
    // less counts as ratio 0 and so shows the critical colour instead of dividing by zero.
    const float ratio = maxHealth > 0 ? float(currentHealth) / float(maxHealth) : 0;
    StartSequence(LerpHealthColor(BandColor(ratio)));
}

// The fade starts from the colour on screen and lasts about 1 / `lerpSpeed` seconds, so half a
// second at the default of 2. `lerpSpeed` must be above zero, since progress has to reach 1 for
// the loop to end.
Sequence PlayerHealth::LerpHealthColor(Color target) {
    if (!healthIndicator)
        co_return;
    const Color start = healthIndicator->color;
    for (float progress = 0; progress < 1;) {
        progress += GetWorld().GetTime().deltaTime * lerpSpeed;
        // The image is fetched anew after every wait, because it may have gone since the previous
        // frame.
        if (Image* indicator = healthIndicator.Get())
            indicator->color = Mix(start, target, std::min(progress, 1.0f));
        co_await NextFrame();
    }
    if (Image* indicator = healthIndicator.Get())
        indicator->color = target;
}

// The clip is checked before the sequence starts because the sequence reads its length. Hits that
// land while a heartbeat is sounding start no second one.
void PlayerHealth::PlayHeartbeatSound() {
    if (!heartbeatSound) {
        Log::Warning("Heartbeat sound is not assigned!");
        return;
    }
    if (!isHeartbeatPlaying)
        heartbeat_ = StartSequence(HeartbeatSequence());
}

// The flag stays up for the length of the clip. With a two-second clip, a hit one second in adds
// nothing, while one after two and a half seconds plays it again.
Sequence PlayerHealth::HeartbeatSequence() {
    isHeartbeatPlaying = true;
    PlayOnce(heartbeatSound);
    co_await WaitSeconds(heartbeatSound->Length());
    isHeartbeatPlaying = false;
}

void PlayerHealth::SlowPlayer() {
    // Without this check a second hit would scale speeds that are already scaled: at 0.4, two hits
    // would leave 0.16 of the walk. A hit during the slowdown does not lengthen it either.
    if (!isSlowed)
        slowDown_ = StartSequence(SlowDownSequence());
}

Sequence PlayerHealth::SlowDownSequence() {
    isSlowed = true;
    if (PlayerMovement* movement = playerMovement.Get()) {
        movement->speed_Move *= slowFactor;
        movement->speed_Run *= slowFactor;
    }
    co_await WaitSeconds(slowDuration);
    // The saved speeds are written back instead of dividing by `slowFactor`, so no rounding builds
    // up and a factor of 0 can be undone. A speed of 5 drops to 2 and returns to exactly 5.
    if (PlayerMovement* movement = playerMovement.Get()) {
        movement->speed_Move = originalSpeed_Move;
        movement->speed_Run = originalSpeed_Run;
    }
    isSlowed = false;
}

void PlayerHealth::PlayHurtAnimation() {
    if (Animator* hurt = hurtAnimator.Get())
        hurt->SetTrigger("Hurt");
    else
        Log::Warning("Hurt animator is not assigned!");
}

void PlayerHealth::ShowWound() {
    StartSequence(WoundFlash());
}

// Fades in, holds and fades out: about 0.3 + 1 + 0.3 seconds with the default duration.
Sequence PlayerHealth::WoundFlash() {
    if (!woundImage)
        co_return;
    // Both ends take their red, green and blue from the image, so only the alpha moves.
    const Color start = WithAlpha(woundImage->color, 0), full = WithAlpha(woundImage->color, 1);
    for (float elapsed = 0; elapsed < kWoundFadeSeconds; elapsed += GetWorld().GetTime().deltaTime) {
        woundImage->color = Mix(start, full, std::clamp(elapsed / kWoundFadeSeconds, 0.0f, 1.0f));
        co_await NextFrame();
    }
    // The loop stops once the time is used up, usually without having drawn the last step, so the
    // exact end value is set here and again after the fade out.
    woundImage->color = full;
    co_await WaitSeconds(woundDisplayDuration);
    for (float elapsed = 0; elapsed < kWoundFadeSeconds; elapsed += GetWorld().GetTime().deltaTime) {
        woundImage->color = Mix(full, start, std::clamp(elapsed / kWoundFadeSeconds, 0.0f, 1.0f));
        co_await NextFrame();
    }
    woundImage->color = start;
}

// Clears a stand-up trigger that StartStandUp set and the animator has not used, so it cannot set
// off the motion again at the next recovery. "Idle" is played only if the animator has such a
// state.
void PlayerHealth::ResetAnimatorState() {
    Animator* body = playerAnimator.Get();
    if (!body)
        return;
    body->ResetTrigger(standUpTrigger);
    if (body->HasState("Idle"))
        body->Play("Idle", 0, 0);
}

// Does nothing without a clip or a source, so callers such as the recoveries need no checks of
// their own.
void PlayerHealth::PlayOnce(const Asset<AudioClip>& clip) {
    if (clip && audioSource)
        audioSource->PlayOneShot(clip);
}

LK_REGISTER_BEHAVIOUR(PlayerHealth)

}  // namespace lk
