#pragma once
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// The terms window of the main menu: shown until the player accepts it once ("TermsAccepted"
/// 1); until then the menu's own interface stays as the scene has it (hidden). Owned by the main
/// menu; adds its own silent audio source at its start; no frame work.
class TermsAndConditions : public Behaviour {
    LK_BEHAVIOUR(TermsAndConditions)
public:
    static constexpr std::string_view TermsAcceptedKey = "TermsAccepted";

    Ref<SceneObject> termsWindow;
    Ref<Button> acceptButton;
    std::vector<Ref<SceneObject>> uiElementsToEnable;
    Asset<AudioClip> acceptSound;
    Ref<AudioSource> audioSource;

    /// Bound to the accept button: stores the acceptance at once and shows the menu.
    void AcceptTerms();
    void EnableUIElements();

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace lk
