#pragma once
#include "engine/core.h"

namespace lk {

/// Takes the enemy out of a Practice game: at its creation, before any frame, it switches
/// `enemy` off when the stored "GameMode" is Practice and on in every other mode (an
/// out-of-range value included). Lives on an object of the game scene outside the enemy; no
/// per-frame work.
class EnemyManager : public Behaviour {
    LK_BEHAVIOUR(EnemyManager)
public:
    Ref<SceneObject> enemy;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace lk
