#pragma once
#include "engine/core.h"
#include "engine/render.h"
#include "engine/ui.h"

namespace lk {

/// The brightness: the stored "Brightness" (0..1, default 0.6) shifts the exposure of the
/// post-processing `volume`. With a slider (the settings screen) it shows the stored value and
/// applies and saves every change; without one (a scene with no settings screen) it only applies
/// the stored value. No frame work.
class BrightnessController : public Behaviour {
    LK_BEHAVIOUR(BrightnessController)
public:
    static constexpr std::string_view BrightnessKey = "Brightness";

    Ref<Slider> brightnessSlider;
    Ref<PostProcess> volume;
    Ref<PostProcess> colorGrading;

    /// The exposure offset in stops: 1.25 × value − 0.5 up to 0.4, then 2.5 × (value − 0.4), so
    /// 0 gives −0.5, 0.4 gives 0, 0.6 gives 0.5 and 1 gives 1.5.
    static float CalculateIntensity(float sliderValue);
    void UpdateIntensity(float sliderValue);
    void OnSliderValueChanged(float value);

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace lk
