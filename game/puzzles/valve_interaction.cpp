/*
 * Fits two wheels into two sockets and, once both are in, lights the lamp and marks IndicatorA
 * active. OnTriggerEnter finds the socket whose tag and wheel name match the volume entered and
 * the part held. ActivateValve then turns the wheel, starts the steam fade and sets the valve's
 * flags, and CheckAndActivateIndicator starts the delayed finish when both logged flags are true.
 * Awake clears those flags before play, and Start decides whether fitting is possible at all.
 */
#include "game/puzzles/valve_interaction.h"

#include <algorithm>

#include "game/items/item_in_hand.h"
#include "game/puzzles/indicator.h"
#include "game/puzzles/part_hand_over.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(ValveInteraction)

namespace {
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}
}  // namespace

void ValveInteraction::Reflect(FieldVisitor& v) {
    v.Editor("valveItemName1", valveItemName1);
    v.Editor("valveItemName2", valveItemName2);
    v.Editor("valveTurnSound", valveTurnSound);
    v.Editor("indicatorBeepSound", indicatorBeepSound);
    v.Editor("valveAnimator1", valveAnimator1);
    v.Editor("valveAnimator2", valveAnimator2);
    v.Editor("requiredTag1", requiredTag1);
    v.Editor("requiredTag2", requiredTag2);
    v.Editor("itemInHand", itemInHand);
    v.Editor("smokeParticleSystem1", smokeParticleSystem1);
    v.Editor("smokeParticleSystem2", smokeParticleSystem2);
    v.Editor("smokeAudioSource1", smokeAudioSource1);
    v.Editor("smokeAudioSource2", smokeAudioSource2);
    v.Editor("pressureGaugeAnimator1", pressureGaugeAnimator1);
    v.Editor("pressureGaugeAnimator2", pressureGaugeAnimator2);
    v.Editor("smokeFadeDuration", smokeFadeDuration);
    v.Editor("indicatorRenderer", indicatorRenderer);
    v.Editor("emissionColor", emissionColor);
    v.Editor("activationDelay", activationDelay);
    v.Editor("valveTrigger1", valveTrigger1);
    v.Editor("valveTrigger2", valveTrigger2);
    v.Editor("valveHint1", valveHint1);
    v.Editor("valveHint2", valveHint2);
    v.State("isValve1Used", isValve1Used);
    v.State("isValve2Used", isValve2Used);
    v.State("isValve1Logged", isValve1Logged);
    v.State("isValve2Logged", isValve2Logged);
}

// Gathers each socket's fields as pointers, so one piece of code serves both and its writes land
// in the members: setting *valve.used for the first entry changes isValve1Used itself. The table
// is built anew on each call, and its entries must not outlive this behaviour.
std::array<ValveInteraction::Valve, 2> ValveInteraction::Valves() {
    return {{
        {&requiredTag1, &valveItemName1, &valveAnimator1, &smokeParticleSystem1, &smokeAudioSource1,
         &pressureGaugeAnimator1, &valveTrigger1, &valveHint1, &isValve1Used, &isValve1Logged, "Turn",
         "Valve 1 used", "Disabling hint for valve 1"},
        {&requiredTag2, &valveItemName2, &valveAnimator2, &smokeParticleSystem2, &smokeAudioSource2,
         &pressureGaugeAnimator2, &valveTrigger2, &valveHint2, &isValve2Used, &isValve2Logged, "Turn2",
         "Valve 2 used", "Disabling hint for valve 2"},
    }};
}

// At creation, before any Start reads them: nothing of the last game's valves reaches this one.
void ValveInteraction::Awake() {
    // These two are static and outlive the object; left true from an earlier game, they would let
    // a single fitted wheel light the indicator.
    isValve1Logged = isValve2Logged = false;
    isValve1Used = isValve2Used = false;
}

void ValveInteraction::Start() {
    for (const Valve& valve : Valves())
        if (*valve.wheel)
            (*valve.wheel)->SetEnabled(false);
    // Only the hand is needed to fit a valve; steam, gauges and the lamp are looked at when used,
    // so a missing one never keeps the escape door shut.
    canFit_ = bool(itemInHand);
    if (!itemInHand || !smokeParticleSystem1 || !smokeParticleSystem2 || !smokeAudioSource1 ||
        !smokeAudioSource2 || !pressureGaugeAnimator1 || !pressureGaugeAnimator2 || !indicatorRenderer) {
        Log::Error("One or more components are not assigned in the inspector.");
        return;
    }
    // Reached only when every reference tested above is present. Otherwise audioSource stays null
    // and the turn and beep sounds are skipped, while fitting still works as long as the hand is
    // there.
    audioSource = &Object().AddComponent<AudioSource>();
    audioSource->SetSpatialBlend(0);
}

// Socket k takes wheel k only: a wheel fitted crosswise would close the socket its twin needs,
// and the door could never open.
void ValveInteraction::OnTriggerEnter(Collider& other) {
    if (!canFit_ || (isValve1Used && isValve2Used))
        return;
    const std::string_view held = HeldPartName(*itemInHand);
    if (held.empty())
        return;
    for (const Valve& valve : Valves()) {
        // All three conditions must hold. Entering the volume tagged requiredTag1 while holding
        // the part named by valveItemName2 matches neither entry, so the loop runs out and the
        // part stays in the hand.
        if (!other.Object().CompareTag(*valve.tag) || *valve.used || held != *valve.itemName)
            continue;
        ActivateValve(valve);
        HandOverHeldPart(*itemInHand);
        // Must follow ActivateValve, which sets the flag this check reads; called before it, the
        // second wheel would not light the indicator.
        CheckAndActivateIndicator();
        return;
    }
}

void ValveInteraction::ActivateValve(const Valve& valve) {
    if (Animator* wheel = valve.wheel->Get()) {
        // Undoes the disabling done in Start before the trigger is set, since the turn needs a
        // running animator.
        wheel->SetEnabled(true);
        wheel->SetTrigger(valve.turnTrigger);
    }
    if (valveTurnSound && audioSource)
        audioSource->PlayOneShot(valveTurnSound);
    if (Animator* gauge = valve.gauge->Get())
        gauge->SetTrigger("ValveTurned");
    // The fade takes its own copies of both references, because it runs on over later frames when
    // the Valve table is gone. The two valves' fades can therefore overlap without touching each
    // other.
    StartSequence(FadeOutSmoke(*valve.smoke, *valve.hiss));
    *valve.used = true;
    Log::Info(valve.usedLine);
    *valve.logged = true;
    DisableHintTrigger(valve);
}

void ValveInteraction::DisableHintTrigger(const Valve& valve) {
    if (SceneObject* trigger = valve.trigger->Get()) {
        Log::Info("Disabling trigger object " + trigger->Name());
        trigger->SetActive(false);
    }
    if (SceneObject* hint = valve.hint->Get()) {
        Log::Info(valve.hintLine);
        hint->SetActive(false);
    }
}

// Game time: the steam stands still with the game.
Sequence ValveInteraction::FadeOutSmoke(Ref<ParticleEmitter> smoke, Ref<AudioSource> hiss) {
    // The starting levels are read once and each step scales them; scaling the current level
    // instead would compound the fade from frame to frame.
    const float initialRate = smoke ? smoke->rate : 0;
    const float initialVolume = hiss ? hiss->Volume() : 0;
    float elapsed = 0;
    // A duration of zero or less skips the loop, and the division with it, and goes straight to
    // the stop below.
    while (elapsed < smokeFadeDuration) {
        // With a duration of 2, t is 0.25 after half a second, so a starting rate of 40 has
        // dropped to 30.
        const float t = std::clamp(elapsed / smokeFadeDuration, 0.0f, 1.0f);
        if (smoke)
            smoke->rate = initialRate * (1 - t);
        if (hiss)
            hiss->SetVolume(initialVolume * (1 - t));
        elapsed += GetWorld().GetTime().deltaTime;
        co_await NextFrame();
    }
    // The last pass of the loop still leaves a little steam and sound, as t is below 1 there, so
    // both are brought to exactly zero here.
    if (smoke) {
        smoke->rate = 0;
        smoke->Stop();
    }
    if (hiss) {
        hiss->SetVolume(0);
        hiss->Stop();
    }
}

void ValveInteraction::CheckAndActivateIndicator() {
    Log::Info("CheckAndActivateIndicator called");
    Log::Info(Format("isValve1Logged: {0}", TrueFalse(isValve1Logged)));
    Log::Info(Format("isValve2Logged: {0}", TrueFalse(isValve2Logged)));
    // After the first wheel one flag is still false and nothing is started; the second wheel,
    // whichever it is, gets past this test.
    if (!isValve1Logged || !isValve2Logged)
        return;
    Log::Info("Both valves used, activating indicator with delay");
    StartSequence(ActivateIndicatorWithDelay());
}

Sequence ValveInteraction::ActivateIndicatorWithDelay() {
    co_await WaitSeconds(activationDelay);
    ActivateIndicator();
}

// The door's indicator is lit even without the lamp: a missing lamp is only a dark lamp.
void ValveInteraction::ActivateIndicator() {
    if (indicatorRenderer) {
        Log::Info("Changing emission color to green");
        LightLampMaterial(indicatorRenderer->GetMaterial(), emissionColor);
    } else {
        Log::Error("Indicator renderer is missing.");
    }
    if (IndicatorA::Instance)
        IndicatorA::Instance->isActive = true;
    else
        Log::Warning("IndicatorA is not in the scene; the escape door cannot see the valves.");
    if (indicatorBeepSound && audioSource) {
        Log::Info("Playing indicator beep sound");
        audioSource->PlayOneShot(indicatorBeepSound);
    }
}

}  // namespace lk
