#pragma once
#include "engine/core.h"

namespace lk {

/// Lets the menu's camera breathe: a slow, small sway of its yaw and height about where the
/// scene put it, in real time, so the backdrop never looks like a still picture. Update; a few
/// sines per frame.
class MenuCameraDrift : public Behaviour {
    LK_BEHAVIOUR(MenuCameraDrift)
public:
    float yawAmplitude = 2.5f;      // degrees
    float heightAmplitude = 0.12f;  // metres
    float period = 24;              // seconds for one sway

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    Vec3 startPosition_{0};
    Vec3 startEuler_{0};
};

}  // namespace lk
