#pragma once
#include "engine/core.h"
#include "engine/render.h"

namespace lk {

/// Makes the Light on its object waver like a flame: from Start on, its intensity moves smoothly
/// about the value it had then (`baseIntensity`), never further than `amount` of it either way,
/// its slowest swell `speed` times a second. Game time: a paused game holds the flame still.
/// Without a Light on its object it warns once and does nothing. Update: three sines a frame.
class LightFlicker : public Behaviour {
    LK_BEHAVIOUR(LightFlicker)
public:
    float amount = 0.25f;  // fraction of baseIntensity
    float speed = 1.5f;    // swells per second of the slowest wave
    float baseIntensity = 0;

    /// The waver at `phase` seconds: -1..1, smooth, repeating only after a long while.
    static float Waver(float phase, float speed);

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    Light* light_ = nullptr;
    float phase_ = 0;
};

}  // namespace lk
