#pragma once
#include "engine/core.h"

namespace lk {

/// Turns its object steadily about one of its own axes: a record on a turntable, a ceiling fan, a
/// weathervane. `degreesPerSecond` of game time (negative turns the other way), so a paused game
/// holds it still; the turn starts from the object's rotation at Start. Dressing only: it changes
/// no game state. Update: one quaternion a frame, no allocation.
class Spinner : public Behaviour {
    LK_BEHAVIOUR(Spinner)
public:
    Vec3 axis = {0, 1, 0};  // in the object's own space; need not be of length 1
    float degreesPerSecond = 200;
    float angle = 0;  // degrees turned since Start, kept within one turn

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    Quat startRotation_{1, 0, 0, 0};
    Vec3 unitAxis_{0, 1, 0};
};

}  // namespace lk
