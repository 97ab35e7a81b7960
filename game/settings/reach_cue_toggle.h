#pragma once
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// The "Reach dot" switch of the settings screen, on its toggle's object: shows the stored choice
/// (ReachCue::kPreferenceKey, off by default) at its start, then stores and saves every change,
/// clicks, and switches a ReachCue in the same scene at once. No frame work.
class ReachCueToggle : public Behaviour {
    LK_BEHAVIOUR(ReachCueToggle)
public:
    Ref<Toggle> toggle;
    Ref<AudioSource> audioSource;
    Asset<AudioClip> clickSound;

    void OnToggleValueChanged(bool on);

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace lk
