#pragma once
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// The "Captions" switch of the settings screen, on its toggle's object: shows the stored
/// preference (CaptionHud::kPreferenceKey, off by default) at its start, then stores and saves
/// every change, clicks, and switches the captions of a CaptionHud in the same scene at once.
/// No frame work.
class CaptionsToggle : public Behaviour {
    LK_BEHAVIOUR(CaptionsToggle)
public:
    Ref<Toggle> toggle;
    Ref<AudioSource> audioSource;
    Asset<AudioClip> clickSound;
    bool isInitialized = false;

    void OnToggleValueChanged(bool on);

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace lk
