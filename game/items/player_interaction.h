#pragma once
#include <vector>

#include "engine/core.h"
#include "engine/physics.h"
#include "engine/ui.h"

namespace lk {

/// Turns taps on the world into pick-ups: a ray from the main camera through each touch. The
/// press remembers the item (any distance) or trip wire under the finger; the lift picks the
/// item up only over the same object, within reach, with no obstacle-layer collider in between
/// and the finger off the inventory panel and `exceptionObjects`. Subscribed to the pause signal
/// while enabled. Update: one or two ray casts per touch that begins or ends; nothing allocates.
class PlayerInteraction : public Behaviour {
    LK_BEHAVIOUR(PlayerInteraction)
public:
    bool isPaused = false;
    float defaultPickupDistance = 2;
    float cutDistance = 4;
    std::vector<std::string> itemLayer;
    std::vector<std::string> trapWireLayer;
    std::vector<std::string> obstacleLayer;
    Ref<SceneObject> pressedObject;
    std::vector<Ref<SceneObject>> exceptionObjects;

    void SetInteractionEnabled(bool isEnabled) { SetEnabled(isEnabled); }
    void HandlePause() { isPaused = true; }
    void HandleResume() { isPaused = false; }
    /// The interface under the primary pointer (the frame's first touch) is one of
    /// `exceptionObjects` or lies inside one.
    bool IsPointerOverExceptionObject();
    /// An obstacle-layer collider of another object lies along `ray` before `hit`.
    bool IsObstructed(const Ray& ray, const RaycastHit& hit);
    bool HoldsScissors();
    /// Any interface element is under the primary pointer.
    bool IsPointerOverUIObject();

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(const Ray& ray);
    /// False when the lift was over the inventory: the press is kept for a later lift.
    bool Release(const Ray& ray);
    Vec2 PrimaryPointer() const;

    LayerMask itemMask_ = 0;
    LayerMask trapWireMask_ = 0;
    LayerMask obstacleMask_ = 0;
    std::vector<RaycastHit> hits_;  // the obstruction test, reserved once
    std::vector<RaycastResult> interfaceHits_;
    bool warnedNoCamera_ = false;
};

}  // namespace lk
