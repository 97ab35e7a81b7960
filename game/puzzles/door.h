#pragma once
#include "engine/animation.h"
#include "engine/core.h"

namespace lk {

/// A door moved only from outside: each `Open()` hands the animator's "isOpened" the current
/// state and then flips it, so the first call sends false and the next true. No frame work.
class Door : public Behaviour {
    LK_BEHAVIOUR(Door)
public:
    bool isOpened = false;
    Ref<Animator> animator;

    void Open();

    void Reflect(FieldVisitor& v) override;
};

}  // namespace lk
