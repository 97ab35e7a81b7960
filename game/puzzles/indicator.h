#pragma once
#include "engine/core.h"
#include "engine/render.h"

namespace lk {

/// One of the escape door's three lamps: a flag that the puzzle lighting it sets through its
/// class's `Instance`, and the lamp that shows it. Owned by its object; the newest copy claims
/// `Instance` at creation, so a new game scene starts with a fresh, unlit indicator. Lighting
/// never depends on the lamp: an indicator without one is lit all the same, only nothing glows.
/// Per frame: one flag test until the lamp has been lit.
class EscapeIndicator : public Behaviour {
public:
    bool isActive = false;
    Ref<MeshRenderer> lampRenderer;
    Color emissionColor{0, 1, 0, 1};

    void ActivateIndicator() { isActive = true; }
    bool IsIndicatorActive() const { return isActive; }
    bool IsLampLit() const { return lampLit_; }

    void Reflect(FieldVisitor& v) override;
    void Update() override;

private:
    void LightLamp();
    bool lampLit_ = false;
};

/// Lit by the valves.
class IndicatorA : public EscapeIndicator {
    LK_BEHAVIOUR(IndicatorA)
public:
    static inline Ref<IndicatorA> Instance;
    void Awake() override { Instance = this; }
};

/// Lit by the levers.
class IndicatorB : public EscapeIndicator {
    LK_BEHAVIOUR(IndicatorB)
public:
    static inline Ref<IndicatorB> Instance;
    void Awake() override { Instance = this; }
};

/// Lit by the switch panel.
class IndicatorC : public EscapeIndicator {
    LK_BEHAVIOUR(IndicatorC)
public:
    static inline Ref<IndicatorC> Instance;
    void Awake() override { Instance = this; }
};

/// Lights `material` as every lamp of the house is lit: the emission keyword and its colour.
void LightLampMaterial(Material& material, Color emission);

}  // namespace lk
