#pragma once
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// The general-volume slider of the settings screen (0..1), on the slider's own object. At its
/// start it shows the stored "Volume" (default 1) and applies it through the AudioManager, and
/// only then listens, so showing the value writes nothing. A change applies at once and is written
/// to disk a few times a second at most while dragging. No frame work.
class VolumeSlider : public Behaviour {
    LK_BEHAVIOUR(VolumeSlider)
public:
    Ref<Slider> slider;

    void OnVolumeChanged(float value);

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace lk
