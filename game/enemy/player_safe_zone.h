#pragma once
#include <vector>

#include "engine/core.h"
#include "engine/physics.h"

namespace lk {

/// The player's presence in safe zones (trigger volumes tagged "SafeZone"), on the player body
/// beside its controller. `isInSafeZone` is the class-wide flag the enemy reads: while it holds the
/// player is neither seen nor knocked out. It follows the set of zones entered and not yet left,
/// so overlapping zones keep it set until the last is left; it belongs to one game and is cleared
/// when the body is created. Update: one pass over the zones (a handful); nothing allocates.
class PlayerSafeZone : public Behaviour {
    LK_BEHAVIOUR(PlayerSafeZone)
public:
    static inline bool isInSafeZone = false;
    /// The class-wide values above, for dumps.
    static void ReflectClassWide(FieldVisitor& v);
    std::vector<Ref<SceneObject>> safeZones;  // the zones' objects

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// Forgets every zone (the knockout moves the player out of them).
    void ClearSafeZones();

private:
    void Refresh();
};

}  // namespace lk
