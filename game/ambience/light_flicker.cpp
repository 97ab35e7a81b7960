#include "game/ambience/light_flicker.h"

#include <cmath>

namespace lk {

LK_REGISTER_BEHAVIOUR(LightFlicker)

void LightFlicker::Reflect(FieldVisitor& v) {
    v.Editor("amount", amount);
    v.Editor("speed", speed);
    v.State("baseIntensity", baseIntensity);
}

void LightFlicker::Start() {
    light_ = GetComponent<Light>();
    if (!light_) {
        Log::Warning(Format("LightFlicker on '{0}' has no Light to flicker", Object().Name()));
        return;
    }
    baseIntensity = light_->intensity;
}

float LightFlicker::Waver(float phase, float speed) {
    // Three waves at frequencies with no common measure, their amplitudes summing to 1: a flame
    // that swells slowly and trembles quickly, and never shows a beat the eye could follow.
    constexpr float kTwoPi = 6.2831853f;
    const float t = phase * speed * kTwoPi;
    return 0.5f * std::sin(t) + 0.3f * std::sin(t * 2.37f + 1.3f) + 0.2f * std::sin(t * 5.11f + 0.4f);
}

void LightFlicker::Update() {
    if (!light_)
        return;
    phase_ += GetWorld().GetTime().deltaTime;
    light_->intensity = baseIntensity * (1 + amount * Waver(phase_, speed));
}

}  // namespace lk
