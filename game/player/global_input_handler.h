#pragma once
#include <vector>

#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// Keeps the class-wide InputBlocked: whether the latest press began on an interface element.
/// Update hit-tests the interface once per press (nothing on frames without one); the player's
/// look, sprint and interaction code make their own per-touch tests and do not read it.
class GlobalInputHandler : public Behaviour {
    LK_BEHAVIOUR(GlobalInputHandler)
public:
    static inline bool InputBlocked = false;
    /// The class-wide values above, for dumps.
    static void ReflectClassWide(FieldVisitor& v);

    // A new scene starts unblocked, whatever the previous one left.
    void Awake() override { InputBlocked = false; }
    void Update() override;

private:
    std::vector<RaycastResult> hits_;
};

}  // namespace lk
