#pragma once
#include "engine/core.h"

namespace lk {

/// Keeps its object (an interface that belongs to every scene) alive across scene loads. The
/// first copy claims `Instance`; a later copy, made when its scene is entered again, destroys
/// its own object while it is created, so returning to that scene never piles up copies. No
/// frame work.
class PersistUI : public Behaviour {
    LK_BEHAVIOUR(PersistUI)
public:
    static inline Ref<PersistUI> Instance;
    void Awake() override;
};

}  // namespace lk
