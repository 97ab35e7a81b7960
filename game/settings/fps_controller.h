#pragma once
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// The frame-counter chooser of the settings screen, on its dropdown's object: shows the stored
/// "ShowFPS" (0 hidden, 1 shown) at its start, stores and saves every pick, and clicks on picks
/// and on taps of the dropdown once started. The counter itself is FPSDisplay. No frame work.
class FPSController : public Behaviour, public PointerHandler {
    LK_BEHAVIOUR(FPSController)
public:
    Ref<Dropdown> fpsDropdown;
    Ref<AudioSource> audioSource;
    Asset<AudioClip> clickSound;
    bool isInitialized = false;

    void OnDropdownValueChanged(int index);
    void OnDropdownButtonClicked();
    void PlayClickSound();

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
    uint32_t HandledPointerEvents() const override { return kClick; }
    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace lk
