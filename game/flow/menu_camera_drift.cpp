#include "game/flow/menu_camera_drift.h"

#include <cmath>
#include <numbers>

namespace lk {

LK_REGISTER_BEHAVIOUR(MenuCameraDrift)

void MenuCameraDrift::Reflect(FieldVisitor& v) {
    v.Editor("yawAmplitude", yawAmplitude);
    v.Editor("heightAmplitude", heightAmplitude);
    v.Editor("period", period);
}

void MenuCameraDrift::Start() {
    startPosition_ = Object().LocalPosition();
    startEuler_ = Object().LocalEulerAngles();
}

void MenuCameraDrift::Update() {
    if (period <= 0)
        return;
    const float phase = 2 * std::numbers::pi_v<float> *
                        float(std::fmod(GetWorld().GetTime().unscaledTime, double(period))) / period;
    // The height moves at twice the rate of the yaw, so the path is a slow figure of eight.
    Object().SetLocalEulerAngles(startEuler_ + Vec3(0, yawAmplitude * std::sin(phase), 0));
    Object().SetLocalPosition(startPosition_ + Vec3(0, heightAmplitude * std::sin(2 * phase), 0));
}

}  // namespace lk
