#pragma once
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/core.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "game/common/touch_records.h"

namespace lk {

/// A hint on a world object with a collider (a lever socket, the locked door): a press and a lift
/// on the object's own collider, within 2 units of `playerCamera` and with nothing but
/// `ignoreLayers` in between, shows `hintUI` for `displayTime` seconds of game time and plays its
/// "Show" state. A new hint restarts the display, and replaces the panel of any other hint still
/// showing. Taps that begin over the interface, during the pause or while an advertisement shows
/// are no taps on the world. Switched off, it hears no taps (a fitted socket's hint). Update: one
/// ray cast in a frame a press begins or ends on a finger, nothing otherwise; no allocation.
class HintTrigger : public Behaviour {
    LK_BEHAVIOUR(HintTrigger)
public:
    static constexpr float kTapDistance = 2;

    Ref<SceneObject> hintUI;
    float displayTime = 2.4f;
    std::vector<std::string> ignoreLayers;  // layer names, read once at creation
    Ref<Camera> playerCamera;
    Ref<Animator> animator;
    bool isPointerDown = false;
    Ref<SceneObject> currentHitObject;

    /// Shows the hint panel from the start, replacing a display that runs.
    void ShowHint();
    bool IsShowing() const { return IsRunning(display_); }

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsWorldTap(Vec2 screenPoint) const;
    /// The object the ray hits first, when it is this one; null otherwise.
    SceneObject* HitOwnCollider(const Ray& ray) const;
    void OnPress(const Touch& touch, const Ray& ray);
    void OnRelease(const Touch& touch, const Ray& ray);
    void HidePanel();
    Sequence DisplayHint();

    // The hint whose panel shows now: a new hint hides the one before.
    static inline Ref<HintTrigger> shown_;
    LayerMask rayMask_ = kAllLayers;
    TouchRecords presses_;
    SequenceHandle display_;
};

}  // namespace lk
