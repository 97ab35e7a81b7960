/*
 * Holds the main menu back behind a stored acceptance flag. Start reads the flag and brings up
 * either the menu elements or the window. The accept button later runs AcceptTerms, which stores
 * the flag and makes the same switch from window to menu.
 */
#include "game/flow/terms_and_conditions.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(TermsAndConditions)

void TermsAndConditions::Reflect(FieldVisitor& v) {
    v.Editor("termsWindow", termsWindow);
    v.Editor("acceptButton", acceptButton);
    v.Editor("uiElementsToEnable", uiElementsToEnable);
    v.Editor("acceptSound", acceptSound);
    v.State("audioSource", audioSource);
}

void TermsAndConditions::Start() {
    AudioSource& source = Object().AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    audioSource = &source;

    // Only a stored 1 counts as accepted: a missing key reads as 0 and leads to the window.
    if (GetWorld().Preferences().GetInt(TermsAcceptedKey, 0) == 1) {
        EnableUIElements();
        if (termsWindow)
            termsWindow->SetActive(false);
    } else if (termsWindow) {
        termsWindow->SetActive(true);
    } else {
        // Without a window to accept there is no way into the menu: show it rather than lock it.
        Log::Warning("TermsAndConditions: termsWindow is not assigned; showing the menu");
        EnableUIElements();
    }
    // Subscribed whichever branch ran above; OnDestroy undoes it.
    if (acceptButton)
        acceptButton->onClick.Subscribe(this, &TermsAndConditions::AcceptTerms);
    else
        Log::Warning("TermsAndConditions: acceptButton is not assigned");
}

void TermsAndConditions::OnDestroy() {
    if (acceptButton)
        acceptButton->onClick.Unsubscribe(this, &TermsAndConditions::AcceptTerms);
}

void TermsAndConditions::AcceptTerms() {
    if (acceptSound && audioSource)
        audioSource->PlayOneShot(acceptSound);
    PreferenceStore& preferences = GetWorld().Preferences();
    preferences.SetInt(TermsAcceptedKey, 1);
    preferences.Save();
    if (termsWindow)
        termsWindow->SetActive(false);
    EnableUIElements();
}

void TermsAndConditions::EnableUIElements() {
    // Empty slots in the list are skipped, and elements already showing just stay on.
    for (const Ref<SceneObject>& element : uiElementsToEnable)
        if (element)
            element->SetActive(true);
}

}  // namespace lk
