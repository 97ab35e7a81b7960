/*
 * Fits three coloured levers into their sockets and, once all are in, lights the main lamp and
 * tells the escape door. OnTriggerEnter compares the socket and the held part with the table from
 * Levers(), then ActivateLever turns the lever and starts the wait for its small lamp.
 * CheckAndActivateMainIndicator reads the logged flags next; when all three are set it starts a
 * second wait, which ends in ActivateMainIndicator and sets IndicatorB. The flags change at once,
 * the lamps only after their waits.
 */
#include "game/puzzles/lever_interaction.h"

#include "game/items/hint_trigger.h"
#include "game/items/item_in_hand.h"
#include "game/puzzles/indicator.h"
#include "game/puzzles/part_hand_over.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(LeverInteraction)

namespace {
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}
}  // namespace

// A logged flag left over from an earlier game would count its colour as fitted and light the main
// lamp before all three levers are in.
void LeverInteraction::ResetClassWideValues() {
    NumberOfLeversActivated = 0;
    isRedLeverLogged = isYellowLeverLogged = isBlueLeverLogged = false;
}

void LeverInteraction::Reflect(FieldVisitor& v) {
    v.Editor("redLeverItemName", redLeverItemName);
    v.Editor("yellowLeverItemName", yellowLeverItemName);
    v.Editor("blueLeverItemName", blueLeverItemName);
    v.Editor("leverTurnSound", leverTurnSound);
    v.Editor("mainIndicatorBeepSound", mainIndicatorBeepSound);
    v.Editor("redLeverAnimator", redLeverAnimator);
    v.Editor("yellowLeverAnimator", yellowLeverAnimator);
    v.Editor("blueLeverAnimator", blueLeverAnimator);
    v.Editor("itemInHand", itemInHand);
    v.Editor("redLeverIndicatorRenderer", redLeverIndicatorRenderer);
    v.Editor("yellowLeverIndicatorRenderer", yellowLeverIndicatorRenderer);
    v.Editor("blueLeverIndicatorRenderer", blueLeverIndicatorRenderer);
    v.Editor("mainIndicatorRenderer", mainIndicatorRenderer);
    v.Editor("redLeverTrigger", redLeverTrigger);
    v.Editor("yellowLeverTrigger", yellowLeverTrigger);
    v.Editor("blueLeverTrigger", blueLeverTrigger);
    v.Editor("redLeverHint", redLeverHint);
    v.Editor("yellowLeverHint", yellowLeverHint);
    v.Editor("blueLeverHint", blueLeverHint);
    v.Editor("emissionColor", emissionColor);
    v.Editor("activationDelay", activationDelay);
    v.Editor("miniIndicatorDelay", miniIndicatorDelay);
    v.State("NumberOfLeversActivated", NumberOfLeversActivated);
    v.State("isRedLeverUsed", isRedLeverUsed);
    v.State("isYellowLeverUsed", isYellowLeverUsed);
    v.State("isBlueLeverUsed", isBlueLeverUsed);
    v.State("isRedLeverLogged", isRedLeverLogged);
    v.State("isYellowLeverLogged", isYellowLeverLogged);
    v.State("isBlueLeverLogged", isBlueLeverLogged);
}

// One row per colour in the fixed order red, yellow, blue, which the ActivateRedLever family
// indexes as 0, 1 and 2. The rows hold pointers to the members themselves, so writing through
// `used` or `logged` changes the real flags although the array is a temporary copy.
std::array<LeverInteraction::Lever, 3> LeverInteraction::Levers() {
    return {{
        {&redLeverItemName, &redLeverAnimator, &redLeverIndicatorRenderer, &redLeverTrigger, &redLeverHint,
         &isRedLeverUsed, &isRedLeverLogged, "TurnRed", "Red Lever used"},
        {&yellowLeverItemName, &yellowLeverAnimator, &yellowLeverIndicatorRenderer, &yellowLeverTrigger,
         &yellowLeverHint, &isYellowLeverUsed, &isYellowLeverLogged, "TurnYellow", "Yellow Lever used"},
        {&blueLeverItemName, &blueLeverAnimator, &blueLeverIndicatorRenderer, &blueLeverTrigger,
         &blueLeverHint, &isBlueLeverUsed, &isBlueLeverLogged, "TurnBlue", "Blue Lever used"},
    }};
}

// At creation, before any Start reads them: nothing of the last game's levers reaches this one.
void LeverInteraction::Awake() {
    ResetClassWideValues();
}

void LeverInteraction::Start() {
    // The animators stay off until ActivateLever enables them, so no lever animates before its
    // part is fitted.
    for (const Lever& lever : Levers())
        if (*lever.animator)
            (*lever.animator)->SetEnabled(false);
    // Only the hand is needed to fit a lever; the lamps are looked at when they light, so a
    // missing one never keeps the escape door shut.
    canFit_ = bool(itemInHand);
    if (!itemInHand || !redLeverIndicatorRenderer || !yellowLeverIndicatorRenderer ||
        !blueLeverIndicatorRenderer || !mainIndicatorRenderer) {
        Log::Error("One or more components are not assigned in the inspector.");
        return;
    }
    audioSource = &Object().AddComponent<AudioSource>();
    audioSource->SetSpatialBlend(0);
}

// Here `other` is the socket, not the player: its object is compared with the trigger of each row.
void LeverInteraction::OnTriggerEnter(Collider& other) {
    if (!canFit_)
        return;
    const std::string_view held = HeldPartName(*itemInHand);
    if (held.empty())
        return;
    for (const Lever& lever : Levers()) {
        // Socket, unused flag and part name must all fit the same row. With the yellow part at the
        // red socket, the red row fails on the name and the other two on the socket, so the part
        // stays in the hand.
        if (&other.Object() != lever.trigger->Get() || *lever.used || held != *lever.itemName)
            continue;
        // Comes before the check below because it sets the logged flag read there; in the opposite
        // order the third lever would be missed and the main lamp would stay dark. The part is
        // handed over only after its name has been matched.
        ActivateLever(lever, lever.turnTrigger);
        HandOverHeldPart(*itemInHand);
        DisableHintTrigger(lever);
        CheckAndActivateMainIndicator();
        ++NumberOfLeversActivated;
        return;
    }
}

// Turns this lever whatever its used flag says, with the trigger name given by the caller. Handing
// over the part, hiding the hint and checking for the full set are left to OnTriggerEnter.
void LeverInteraction::ActivateRedLever(std::string_view triggerName) {
    ActivateLever(Levers()[0], triggerName);
}
void LeverInteraction::ActivateYellowLever(std::string_view triggerName) {
    ActivateLever(Levers()[1], triggerName);
}
void LeverInteraction::ActivateBlueLever(std::string_view triggerName) {
    ActivateLever(Levers()[2], triggerName);
}

// The flags are set whether or not there is an animator, so a lever without one still counts
// towards the main lamp.
void LeverInteraction::ActivateLever(const Lever& lever, std::string_view triggerName) {
    if (Animator* animator = lever.animator->Get()) {
        animator->SetEnabled(true);
        animator->SetTrigger(triggerName);
    }
    PlayOnce(leverTurnSound);
    StartSequence(ActivateMiniIndicatorWithDelay(*lever.lamp));
    *lever.used = true;
    Log::Info(lever.usedLine);
    *lever.logged = true;
}

// Disables only the socket's HintTrigger component and keeps the socket object active, while the
// separate hint object is switched off whole.
void LeverInteraction::DisableHintTrigger(const Lever& lever) {
    if (SceneObject* socket = lever.trigger->Get())
        if (HintTrigger* hint = socket->GetComponent<HintTrigger>())
            hint->SetEnabled(false);
    if (SceneObject* mark = lever.hint->Get())
        mark->SetActive(false);
}

void LeverInteraction::PlayOnce(const Asset<AudioClip>& clip) {
    // `audioSource` stays unset when Start returned early over a missing reference; the levers
    // then work without sound.
    if (clip && audioSource)
        audioSource->PlayOneShot(clip);
}

// Takes the Ref by value because the body resumes after its caller has returned. The lamp is
// tested after the wait, as it may have gone in the meantime.
Sequence LeverInteraction::ActivateMiniIndicatorWithDelay(Ref<MeshRenderer> indicatorRenderer) {
    co_await WaitSeconds(miniIndicatorDelay);
    if (!indicatorRenderer) {
        Log::Error("Mini indicator renderer is missing.");
        co_return;
    }
    Log::Info("Changing mini indicator emission color to green");
    LightLampMaterial(indicatorRenderer->GetMaterial(), emissionColor);
}

void LeverInteraction::CheckAndActivateMainIndicator() {
    Log::Info("CheckAndActivateMainIndicator called");
    Log::Info(Format("isRedLeverLogged: {0}", TrueFalse(isRedLeverLogged)));
    Log::Info(Format("isYellowLeverLogged: {0}", TrueFalse(isYellowLeverLogged)));
    Log::Info(Format("isBlueLeverLogged: {0}", TrueFalse(isBlueLeverLogged)));
    // With red and yellow fitted the blue flag is still false and this returns; the call after the
    // third lever passes. OnTriggerEnter skips used levers, so it does not come here again for
    // them.
    if (!isRedLeverLogged || !isYellowLeverLogged || !isBlueLeverLogged)
        return;
    Log::Info("All levers used, activating main indicator with delay");
    StartSequence(ActivateMainIndicatorWithDelay());
}

// This wait and the third lever's small lamp start together, so that small lamp lights first only
// if miniIndicatorDelay is the shorter of the two.
Sequence LeverInteraction::ActivateMainIndicatorWithDelay() {
    co_await WaitSeconds(activationDelay);
    ActivateMainIndicator();
}

// The door's indicator is lit even without the lamp: a missing lamp is only a dark lamp.
void LeverInteraction::ActivateMainIndicator() {
    if (mainIndicatorRenderer) {
        Log::Info("Changing main indicator emission color to green");
        LightLampMaterial(mainIndicatorRenderer->GetMaterial(), emissionColor);
    } else {
        Log::Error("Main indicator renderer is missing.");
    }
    // Setting the flag is enough: the indicator's own Update sees it and lights the lamp it holds.
    if (IndicatorB::Instance)
        IndicatorB::Instance->isActive = true;
    else
        Log::Warning("IndicatorB is not in the scene; the escape door cannot see the levers.");
    if (mainIndicatorBeepSound && audioSource) {
        Log::Info("Playing main indicator beep sound");
        audioSource->PlayOneShot(mainIndicatorBeepSound);
    }
}

void LeverInteraction::ReflectClassWide(FieldVisitor& v) {
    v.State("NumberOfLeversActivated", NumberOfLeversActivated);
}

}  // namespace lk
