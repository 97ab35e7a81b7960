#include "game/puzzles/indicator.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(IndicatorA)
LK_REGISTER_BEHAVIOUR(IndicatorB)
LK_REGISTER_BEHAVIOUR(IndicatorC)

void LightLampMaterial(Material& material, Color emission) {
    material.EnableKeyword("_EMISSION");
    material.SetColor("_EmissionColor", emission);
}

void EscapeIndicator::Reflect(FieldVisitor& v) {
    v.Editor("lampRenderer", lampRenderer);
    v.Editor("emissionColor", emissionColor);
    v.State("isActive", isActive);
}

// The puzzles write `isActive` directly, so the lamp follows the flag rather than a call.
void EscapeIndicator::Update() {
    if (isActive && !lampLit_)
        LightLamp();
}

void EscapeIndicator::LightLamp() {
    lampLit_ = true;
    if (lampRenderer)
        LightLampMaterial(lampRenderer->GetMaterial(), emissionColor);
}

}  // namespace lk
