#include "game/ambience/spinner.h"

#include <cmath>

namespace lk {

LK_REGISTER_BEHAVIOUR(Spinner)

void Spinner::Reflect(FieldVisitor& v) {
    v.Editor("axis", axis);
    v.Editor("degreesPerSecond", degreesPerSecond);
    v.State("angle", angle);
}

void Spinner::Start() {
    startRotation_ = Object().LocalRotation();
    const float length = glm::length(axis);
    if (!(length > 1e-6f)) {  // also catches a NaN axis
        Log::Warning(Format("Spinner on '{0}' has no axis to turn about; it turns about Y", Object().Name()));
        return;
    }
    unitAxis_ = axis / length;
}

void Spinner::Update() {
    // Kept within one turn, so the float never grows coarse however long the game runs.
    angle = std::fmod(angle + degreesPerSecond * GetWorld().GetTime().deltaTime, 360.0f);
    Object().SetLocalRotation(startRotation_ * glm::angleAxis(glm::radians(angle), unitAxis_));
}

}  // namespace lk
